// SPDX-License-Identifier: MIT
#pragma once
// The level-passed dialog (scene tag 24, z-order 5), built from the layout file "GameWin"
// under the loader name "GameWin". It drops in from the top, lands the stars, offers a
// tool on levels 1 to 4 and leads to the next level or back to the main menu. Every call
// that touches a layout member skips it while it is unbound.

#include <string>

#include "Common/StillBackdrop.h"
#include "TabbixBaseLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"

class GameWin : public TabbixBaseLayer {
public:
    static GameWin* create();
    bool init() override;
    /// Hides the three stars and gives the buttons touch priority -1.
    void onEnter() override;
    /// Keeps the dim backdrop over the whole screen while the dialog moves.
    void update(float dt) override;
    /// A frame only while the dialog has moved away from its held backdrop.
    double secondsUntilUpdateWanted() const override;

    /// "bmf_mission": text 16 of the string table filled with `level` (at most 31 chars).
    void SetMission(int level);
    /// "bmf_gamescore": `score` in decimal.
    void SetScore(int score);
    /// Places the dialog above the screen, shows level and score, plays the arrival sounds
    /// and drops it in over 1.5 s; ShowEndCallBack runs at the end. Turns the game screen's
    /// controls off.
    void ShowWin();
    /// End of the drop-in: the stars, and the offer window on levels 1 to 4.
    void ShowEndCallBack(engine::Node* node);
    /// Flies in the first `n` stars (0.5 s apart, 0.2 s each); nothing for n < 1.
    void ShowStarEffect(int n);
    void ShowWinStarsSound();
    /// The offer window of levels 1 to 4 (tag 502, z-order 100); the buttons go off.
    void CreateWin();
    /// Clears the fail level and fail score; the success record is kept.
    void SuccessRecord();

    void OnNext(engine::Ref* sender, engine::ControlEvent event);
    void OnWeixin(engine::Ref* sender, engine::ControlEvent event);
    /// The share button's own part: the level and score as a short text on the clipboard,
    /// and a "Copied" notice over the button once it is there (GameWinShare.cpp).
    void ShareResult();
    /// The text ShareResult shares, e.g. "Level 5 cleared with 14200 points in Tabbix".
    static std::string ShareText(int level, int score);
    void OnClose(engine::Ref* sender, engine::ControlEvent event);
    /// Close and take buttons of the offer window; a window grants its tools once.
    void OnOfferClose(engine::Ref* sender, engine::ControlEvent event);
    void OnOfferTake(engine::Ref* sender, engine::ControlEvent event);
    /// After the leave-move of OnNext: on to the next level while the board is still in
    /// the level-passed state; the dialog goes back above the screen, hidden.
    void MoveOut(engine::Node* node);
    /// After the leave-move of OnClose: removes the game screen and this dialog, opens the
    /// main menu (tag 12, z-order 1).
    void MoveOutToCenterLayer(engine::Node* node);

    /// Set by the level-passed state when it begins; cleared by OnNext.
    void SetPassReached(bool reached) { m_bPassReached = reached; }
    bool IsPassReached() const { return m_bPassReached; }
    bool passReached() const { return m_bPassReached; }
    /// The offer window while it is open, else null.
    engine::Node* GetOfferPopup() const { return m_pOfferPopup; }

    engine::ControlButton* m_pBtnNext = nullptr;
    engine::ControlButton* m_pBtnWeixin = nullptr;
    engine::ControlButton* m_pBtnClose = nullptr;
    engine::Sprite* m_pSpWin[3] = {nullptr, nullptr, nullptr};
    engine::LabelBMFont* m_pBmfGameScore = nullptr;
    engine::LabelBMFont* m_pBmfMission = nullptr;

protected:
    GameWin() = default;
    /// The three buttons are switched by SwitchControl.
    const LayoutTable* GetLayoutTable() const override;
    void HideStars();
    /// The stars' places in the layout, taken before any of them first flies.
    void RememberStarTargets();

    bool m_bPassReached = false;
    bool m_bStarTargetsKnown = false;
    engine::Vec2 m_ptStarTarget[3];
    engine::Node* m_pOfferPopup = nullptr;  ///< child of this dialog while open (not retained)
    int m_nOfferLevel = 0;
    bool m_bOfferGranted = false;  ///< the open window's tools were handed out
    StillBackdrop m_stillBackdrop;
};

using GameWinLoader = engine::NodeLoaderFor<GameWin>;

/// The level line of both result dialogs: text 16 of the string table with `level` in its
/// "%d", at most 31 characters.
std::string LevelLineText(int level);
