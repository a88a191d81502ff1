// SPDX-License-Identifier: MIT
#pragma once
// The board of one level: a 10 x 10 grid of tiles (row 0 at the bottom, column 0 on the
// left), group selection and elimination, gravity and column closing, the level-end rules,
// the deal and its nine entry patterns, the tools, and saving and resuming. The board is an
// engine node that is never added to the scene: its game screen owns it, and the tiles are
// children of the screen. The rules themselves live in its board::Grid of colours, which
// every change of the tile grid goes through; the node adds the tiles, their motion, the
// timings and the sounds.

#include <deque>
#include <memory>
#include <vector>

#include "Board/Grid.h"
#include "Common/GameTypes.h"
#include "Interface/Tabbix/TabbixState.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

class Star;
class TabbixLayer;

/// The board's current selection.
struct SelectStar {
    int row = 0;
    int col = 0;
    Star* star = nullptr;
};

class Tabbix : public engine::Node {
public:
    static constexpr int kRows = 10;
    static constexpr int kCols = 10;

    explicit Tabbix(TabbixLayer* layer);
    ~Tabbix() override;

    // ---- life --------------------------------------------------------------------------
    /// The screen's enter step: takes the sprite-frame cache from the root layer (tag 10).
    void onEnterBoard();
    /// The deal: picks an entry pattern, starts it, installs GameInitState. False when the
    /// board has no screen.
    bool init() override;
    /// Every frame (from the screen's per-frame update): entry check, tile motion,
    /// readiness, then the state's execute.
    void onUpdate(float dt);
    /// Ready in plain play with every tile at rest in its cell: onUpdate has nothing to do
    /// until a tap, a key, a tool or a timer changes the board.
    bool IsSettled() const;
    /// Exit of the current state, then enter of `next`. Before a first state is installed
    /// there is nothing to leave, and `next` is dropped.
    void changeState(std::unique_ptr<TabbixState> next);
    /// Installs the first state without enter (deal or resume).
    void setInitialState(std::unique_ptr<TabbixState> state);
    TabbixState* getState() const { return m_pState.get(); }
    /// Whether the board is in plain play (the current state says): taps select groups,
    /// tools may start.
    bool InPlainPlay() const { return m_pState && m_pState->isPlainPlay(); }
    /// Whether the level has ended (passed or failed; the current state says).
    bool LevelEnded() const { return m_pState && m_pState->endsLevel(); }
    /// The current state when the level is passed (its countdown of the tiles left), else
    /// null.
    GamePassLevelState* getPassState() const;
    /// The button of `tool` pressed again: ends that tool's wait for its cell and says so;
    /// false when `tool` is not the one waiting.
    bool cancelTool(BoardTool tool);
    /// The current state's status, or -1 without a state.
    int getStatus() const;
    bool isInitFinish() const;

    // ---- taps and elimination ----------------------------------------------------------
    /// A tap at p (screen points): the current state decides what it does.
    void onClick(engine::Vec2 p);
    bool CheckCanClick() const;
    /// A tap in plain play: selects the group under p; a tap on the selected group clears it.
    void SelectAt(engine::Vec2 p);
    /// A tap with the hammer raised: strikes around the tile under p.
    void HammerAt(engine::Vec2 p);
    void onSelect(const SelectStar& tapped);
    void EliminateStar(int row, int col);
    /// The 0.05-s pop beat (the screen's timer).
    void _ShowSparkPlist();
    void onReduce(int kind);
    bool isNeedHoriAdjust() const;
    int getCheckEndCol() const;
    bool isLevelEnd() const;
    int getLeftStarNum() const;
    /// Empties the selection list; highlights stay as they are.
    void clearSelectStars();
    void setCurScore(int score);

    // ---- scoring and progression -------------------------------------------------------
    void Praise(int level);
    void PrePraiseCallback();
    void NotifyPassLv();
    void PassGameLv();
    bool isGameOver() const;
    void LevelEndHandle();
    void setHistoryScore(int score);
    void setHistoryLevelScore(int score);
    void clearStarsOneByOne();
    void clearStars();
    /// One step of the pass countdown with I tiles left at level end; true when the board
    /// is empty afterwards.
    bool PassCountdownStep(int leftAtEnd);
    /// One step of the fail clearing; `steps` counts the state's steps.
    void FailClearStep(int& steps);
    void gotoNextLevel();
    void gotoCurLevel();

    // ---- deal patterns (TabbixDeal.cpp holds their table) ------------------------------
    /// Starts pattern `id` (0..8): its set-up, then its screen timer.
    void StartPattern(int id);
    // Set-ups: pattern 0 places every tile at once; 1 queues the cells; 5 and 6 load the
    // rotation order.
    void _InitStarsBound();
    void _InitStarsOneByOne();
    void _InterRotation();
    void _ReverseInterRotation();
    // Steps, one a tick of the pattern's timer; false when the pattern is complete.
    bool _InitStarsOneByOneCallback();
    bool _StartInitStarsFromTopRightHandle();
    bool _StartInitStarsFromTopLeftHandle();
    bool _StartInitStarsBoundOneByOneCallback();
    bool _InterRotationCallback();
    bool _ReverseInterRotationCallback();
    bool _InitColBoundCallback();
    bool _InitRowBoundCallback();

    // ---- tools -------------------------------------------------------------------------
    void useHammer();
    void useChangeColor();
    void useReset();
    void OnChangeColor(const engine::Vec2& buttonPos);
    int GetChangeColor(const engine::Vec2& p) const;
    /// A tap with the palette open; `colorChosen` is the state's own memory of a pick.
    void onClick_ChangeColor(const engine::Vec2& p, bool& colorChosen);
    void HammerStrike(int row, int col);
    engine::Node* GenDestoryCatEffect(int row, int col, int tag);
    void DestoryCatEffectCallback(engine::Node* node);
    engine::Node* GenChangeColorCatEffect(int row, int col);
    void ChangeColorCatEffectCallback(engine::Node* node);
    void clearStarSel();
    /// A tool's effect is still playing: the hammer's or the recolour's animation, or the
    /// tiles of a shuffle gliding to their new cells. No tool starts meanwhile.
    bool IsToolEffectRunning() const {
        return m_bHammerEffect || m_bChangeColorEffect || m_bResetEffect;
    }

    // ---- save and resume ---------------------------------------------------------------
    void saveCurStars();
    void resume();
    void SetListRec(const std::vector<_tagStarPos>& items);

    // ---- inspection (screen and tests) -------------------------------------------------
    Star* getStar(int row, int col) const;
    /// The colours of the tile grid, always in step with it.
    const board::Grid& getGrid() const { return m_grid; }
    TabbixLayer* getLayer() const { return m_pLayer; }
    const std::deque<_tagStarPos>& getListRec() const { return m_deqListRec; }
    const std::vector<SelectStar>& getSelection() const { return m_listSelect; }
    /// The entry animation is still running.
    bool isInitRunning() const { return m_bInitRunning; }
    /// The board has become ready for play after the entry.
    bool isReady() const { return m_bReady; }
    /// The pop queue is being drained.
    bool isEliminating() const { return m_bEliminating; }
    /// No tile moved in the last frame.
    bool isAllStill() const { return m_bAllStill; }
    bool isHammerEffectPlaying() const { return m_bHammerEffect; }
    bool isChangeColorEffectPlaying() const { return m_bChangeColorEffect; }
    /// Palette tile `index` (0..4) while the palette is open, else null.
    Star* getColorStar(int index) const { return m_pColorStars[index]; }
    /// The colour picked on the palette, -1 before a pick.
    int getChosenColor() const { return m_nChangeColor; }
    int getPraiseLv() const { return m_nPraiseLv; }
    bool isPassNotified() const { return m_bPassNotified; }
    /// Tile speed in px per second on each axis.
    static int getSpeed() { return m_nSpeed; }

private:
    TabbixLayer* m_pLayer = nullptr;
    Star* m_pStars[kRows][kCols] = {};
    std::vector<SelectStar> m_listSelect;
    std::deque<_tagStarPos> m_deqListRec;
    std::unique_ptr<TabbixState> m_pState;
    engine::SpriteFrameCache* m_pFrameCache = nullptr;

    bool m_bInitRunning = true;
    bool m_bReady = false;
    bool m_bStarUpdate = false;
    bool m_bEliminating = false;
    bool m_bAllStill = true;
    bool m_bHammerEffect = false;
    bool m_bChangeColorEffect = false;
    /// From a shuffle until its tiles stand still again.
    bool m_bResetEffect = false;
    /// Tile speed in px per second on each axis; nothing gives it another value.
    static inline int m_nSpeed = 1500;

    /// Set by resume: the first frame step ends a resumed board that holds no tile.
    bool m_bEndTestAfterResume = false;

    int m_nPraiseLv = 0;
    bool m_bPassNotified = false;

    std::deque<_tagStarPos> m_deqInitPos;
    std::deque<_tagStarPos> m_deqRotation;
    int m_nBoundIdx = 0;
    int m_nInitRow = 0;
    int m_nInitCol = 0;
    int m_nInitColRev = 9;
    /// Cells the deal has tried to fill (made or not); the deal is complete at 100.
    int m_nDealPlaced = 0;

    Star* m_pColorStars[5] = {};
    int m_nChangeColor = -1;
    engine::Vec2 m_ptChangeColor;

    board::Grid m_grid;

    /// Puts `star` (or nothing) into a cell of the tile grid and its colour into the rules'
    /// grid: the one way the tile grid changes.
    void PutStar(int row, int col, Star* star);
    /// Lets the rules' grid fall and close its columns, and sends every tile that moved on
    /// its way: a tile that falls hops 160 px up first, one that moves left goes straight.
    void ApplyCollapse();
    /// Makes a tile of a random colour for (row, col) at `start` heading to its cell
    /// centre, adds it to the screen and the grid; null when it cannot be made (or the
    /// cell is outside the grid).
    Star* PlaceStar(int row, int col, engine::Vec2 start);
    /// The entry is over: the deal has tried every cell and every tile it made stands
    /// at its destination.
    bool IsEntryComplete() const;
    /// Hands a shuffle over to plain play once its tiles have set off (or it moved none),
    /// and ends the level when the new order leaves no group.
    void EndShuffleIfUnderWay();
    /// The tile under p (screen points) and its cell; null outside the grid or on an
    /// empty cell.
    Star* TileAt(engine::Vec2 p, int& row, int& col) const;
    /// Clears the highlight of every tile of the grid.
    void ClearHighLights();
    void ChargeHammer();
    /// Patterns 5 and 6: the configured rotation order, or row-major when it does not
    /// name each cell exactly once.
    void LoadRotationOrder();
    /// The 1.3-s effect sprite of the tools at a cell, calling `done` at its end.
    engine::Node* GenCatEffect(int row, int col, int tag, void (Tabbix::*done)(engine::Node*));
    /// Removes a tile from the screen (it lives to the end of the frame).
    void RemoveFromScreen(engine::Node* node);
    /// Empties a cell at level end with a spark where the tile was.
    void ClearCellWithSpark(int row, int col);
};

/// Replaces the game screen with a new one for the level now in the record.
void TabbixGotoNextLevel(Tabbix* board);
