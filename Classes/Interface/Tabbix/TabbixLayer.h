// SPDX-License-Identifier: MIT
#pragma once
// The game screen (scene tag 17). Built from the layout file "TabbixLayer"; owns the board,
// forwards taps to it, runs the timers it asks for, shows what it reports, counts the
// score up, flies the tile scores, and leads from the end of a level to the result dialogs.
// Every call that touches a layout member skips it while it is unbound.

#include <deque>
#include <string>

#include "Common/GameTypes.h"
#include "GameScreen.h"
#include "Interface/Tabbix/TabbixHint.h"
#include "TabbixBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

class Tabbix;

class TabbixLayer : public TabbixBaseLayer, public GameScreen {
public:
    static TabbixLayer* create();
    bool init() override;
    ~TabbixLayer() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    /// Nothing to do once the board is settled and the hint's search is done, until the
    /// hint's 8 s are up.
    double secondsUntilUpdateWanted() const override;

    // ---- called from outside -------------------------------------------------------------
    void StartGame();
    void OnStart(float dt);
    void OnStart_Delay(float dt);
    void OnShowStars(float dt);
    void OnResume();
    void OnResumeSuccess();
    void OnResumeFailed();
    /// Turns the controls on or off together. While a level result stands (IsShowingResult)
    /// they stay off: the result dialog has set the screen as it must be, and a tool or a
    /// tap on the emptied board would play a level that is over.
    void SwitchControl(bool on) override;
    void SwitchPauseBtn(bool on);
    /// True from the end of a level until its result is acted on: the board has passed
    /// or lost the level, or this screen's level-failed dialog is in use.
    bool IsShowingResult() const;
    void onGuiEvent(GUI_EVENT_TYPE event, int a, unsigned value);
    void refreshHead();
    void PrePraise();
    void NotifyPassLv();
    void callbackN(engine::Node* node);
    void gotoCurLayer();
    void gotoNextLevel();
    void GoToNextLevelAfterPass() override;
    void ReplayLevelAfterFail() override;
    void HideAwardOverlay() override;
    void StartUpdateSchedule() {}
    /// Starts the per-frame update that drives the board (resume and OnShowStars).
    void StartBoardUpdate();
    /// Shows the hint at once (the best group's tiles pulse) when the board takes taps.
    void requestHint();
    /// A key of the player's: the hint goes and its 8 s start again.
    void onPlayerKey() { m_hint.onPlayerAction(); }
    const TabbixHint& getHint() const { return m_hint; }

    // ---- tool buttons --------------------------------------------------------------------
    void OnUsebreak(engine::Ref* sender, engine::ControlEvent event);
    void OnUsenell(engine::Ref* sender, engine::ControlEvent event);
    void OnUsechange(engine::Ref* sender, engine::ControlEvent event);
    void OnAddCoin(engine::Ref* sender, engine::ControlEvent event);
    void OnPause(engine::Ref* sender, engine::ControlEvent event);
    void ShowCoin(int coins) override;
    void Update();
    /// After a grant: the controls are on again, the badges and the coins show the record.
    void RefreshAfterGrant() override;
    /// The coin offer of the level start closed: the level goes on with OnStart_Delay.
    void OnLevelStartOfferClosed() override;
    void ClearBtnsAction();
    void StartUsenellTextTip();
    void StartUsenellTextTipCallback(float dt);
    /// Opens the coin offer (scene tag 36) at `zOrder` with this screen as its opener and
    /// the given mode, and turns the controls off. False, and nothing done, without a
    /// running scene, while an offer is already open, or when the dialog cannot be read.
    bool OpenCoinShow(int mode, int zOrder);

    // ---- scores in motion ----------------------------------------------------------------
    void MoveScore(std::deque<_tagStarPos>& positions, std::deque<int>& scores);
    void _StartMoveScoreSchedule();
    void StartWaitPassLv();
    void StartWaitFailedPassLv();
    void RefreshScore(float dt);
    void _MoveScore(float dt);
    void MoveScoreAnimationWhenPassGameLv();
    void MoveScoreAnimationWhenPassGameLvCallback(engine::Node* node);
    void StartWaitPassLvCallback(float dt);
    void StartWaitFailedPassLvCallback(float dt);

    // ---- entry-pattern timers ------------------------------------------------------------
    /// The timer `name` calls the board's `step` every `interval` seconds while the screen
    /// has a board, and ends when the step returns false (its pattern is complete).
    void RunDealTimer(const char* name, float interval, bool (Tabbix::*step)());

    // ---- state ---------------------------------------------------------------------------
    Tabbix* getBoard() const { return m_pBoard; }
    bool isPauseEnabled() const { return m_bPauseEnabled; }
    /// pauseEnabled alone; the button's look stays (the level end turns pausing off).
    void setPauseEnabled(bool on) { m_bPauseEnabled = on; }
    bool isBoardInputEnabled() const { return m_bBoardInputEnabled; }
    int getDisplayedScore() const { return m_nDisplayedScore; }
    void setDisplayedScore(int score) { m_nDisplayedScore = score; }
    int getAwardScore() const { return m_nAwardScore; }
    const std::deque<_tagScoreMoveInfo>& getScoreMoveQueue() const { return m_deqScoreMove; }
    engine::LabelBMFont* getLeftStarsLabel() const { return m_pLeftStarsLabel; }
    engine::LabelBMFont* getSelectInfoText() const { return m_pSelectInfoText; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // Bound members that the board, the keys and the tests reach (null while unbound).
    engine::ControlButton* getUsebreakButton() const { return m_pBtnUsebreak; }
    engine::ControlButton* getUsenellButton() const { return m_pBtnUsenell; }
    engine::ControlButton* getUsechangeButton() const { return m_pBtnUsechange; }
    engine::ControlButton* getPauseButton() const { return m_pBtnPause; }
    engine::LabelBMFont* getMissionLabel() const { return m_pBmfMission; }
    engine::LabelBMFont* getTargetScoreLabel() const { return m_pBmfScore1; }
    engine::LabelBMFont* getScoreLabel() const { return m_pBmfScore2; }
    engine::LabelBMFont* getCoinLabel() const { return m_pBmfCoin; }
    engine::LabelTTF* getInstructionLabel() const { return m_pTtfIns; }
    engine::Sprite* getClearMark() const { return m_pSpClear; }

protected:
    TabbixLayer() = default;
    /// The layout binding (TabbixLayerBinding.cpp).
    const LayoutTable* GetLayoutTable() const override;

    // Steps of creation and of entering the stage.
    void CreateSelectInfoLabel();
    void CreateLeftStarsLabel();
    void CreateCountBadges();
    void CreateResultDialogs();
    /// Level, target score and shown score in their labels (decimal).
    void ShowHead(int level, int score);
    /// "ttf_ins" shows text `textId` of the string table; HideInstruction hides and empties.
    void ShowInstruction(int textId);
    void HideInstruction();
    /// The armed-tool pulse: scale by 1.1 over 0.7 s and back, without end.
    void PulseButton(engine::ControlButton* button);
    /// Whether the tool buttons act: a board that is not popping a group, playing a tool's
    /// effect or showing a level result.
    bool ToolsAnswer() const;
    void ShowFlyingScore(const _tagScoreMoveInfo& info);

    Tabbix* m_pBoard = nullptr;
    TabbixHint m_hint;
    int m_nDisplayedScore = 0;
    int m_nAwardScore = 0;
    std::deque<_tagScoreMoveInfo> m_deqScoreMove;
    bool m_bBoardInputEnabled = true;
    bool m_bPauseEnabled = false;
    bool m_bBoardUpdating = false;
    engine::LabelTTF* m_pSelectInfoLabel = nullptr;
    engine::LabelBMFont* m_pSelectInfoText = nullptr;
    engine::LabelBMFont* m_pLeftStarsLabel = nullptr;
    engine::LabelTTF* m_pHammerCountLabel = nullptr;
    engine::LabelTTF* m_pResetCountLabel = nullptr;
    engine::LabelTTF* m_pChangeColorCountLabel = nullptr;
    bool m_bBoardLoaded = false;
    // The result dialogs this screen put on the scene; removed with the screen.
    engine::RefPtr<TabbixBaseLayer> m_pWinDialog;
    engine::RefPtr<TabbixBaseLayer> m_pFailDialog;

private:
    // Bound by name through the layout table.
    engine::ControlButton* m_pBtnUsebreak = nullptr;
    engine::ControlButton* m_pBtnUsenell = nullptr;
    engine::ControlButton* m_pBtnUsechange = nullptr;
    engine::ControlButton* m_pBtnPause = nullptr;
    engine::ControlButton* m_pBtnAddCoin = nullptr;
    engine::LabelBMFont* m_pBmfMission = nullptr;
    engine::LabelBMFont* m_pBmfScore1 = nullptr;
    engine::LabelBMFont* m_pBmfScore2 = nullptr;
    engine::LabelBMFont* m_pBmfMubiaofen = nullptr;
    engine::LabelBMFont* m_pBmfDangqianfen = nullptr;
    engine::LabelBMFont* m_pBmfCoin = nullptr;
    engine::LabelTTF* m_pDangqianfenLb = nullptr;
    engine::LabelTTF* m_pTtfIns = nullptr;
    engine::LabelTTF* m_pGuankaLb = nullptr;
    engine::Scale9Sprite* m_pDangqianccs = nullptr;
    engine::Scale9Sprite* m_pMubiaoCcs = nullptr;
    engine::Sprite* m_pSpClear = nullptr;
    engine::Sprite* m_pGuankCcs = nullptr;
};

using TabbixLayerLoader = engine::NodeLoaderFor<TabbixLayer>;
