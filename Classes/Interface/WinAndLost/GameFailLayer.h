// SPDX-License-Identifier: MIT
#pragma once
// The level-failed dialog (scene tag 25, z-order 5), built from the layout file "GameFail"
// under the loader name "GameFailLayer". It drops in from the top and counts down from 7;
// the player continues the level for a life item or 10 coins, gives it up, or goes back to
// the main menu. Every call that touches a layout member skips it while it is unbound.

#include <string>

#include "Common/StillBackdrop.h"
#include "TabbixBaseLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"

class GameFailLayer : public TabbixBaseLayer {
public:
    static constexpr int kCountdownStart = 7;
    static constexpr int kContinueCoins = 10;

    static GameFailLayer* create();
    bool init() override;
    /// "bmf_count" shows "7"; the buttons take touch priority -1.
    void onEnter() override;
    /// Keeps the dim backdrop over the whole screen while the dialog moves.
    void update(float dt) override;
    /// A frame only while the dialog has moved away from its held backdrop.
    double secondsUntilUpdateWanted() const override;

    /// "bmf_mission": text 16 of the string table filled with `level` (at most 31 chars).
    void SetMission(int level);
    /// Drops the dialog in from the top over 1.5 s, then MoveToSceneCallback, ShowBlink(13)
    /// and StartMoveTimer.
    void ShowFail();
    /// Shows the dialog at once at (0, 0) with the fail level and the countdown running
    /// (a pending failure rebuilt from the main menu); the dialog is then in use.
    void ShowFailNow(int level);
    /// "sp_effectright" and "sp_effectleft" blink `n` times over 2.0 s.
    void ShowBlink(int n);
    void MoveToSceneCallback();
    /// The countdown: a repeating 1.0-s timer on the frame clock.
    void StartMoveTimer();
    void StopMoveTimer();
    bool IsMoveTimerRunning() const;
    /// One tick of the countdown.
    void StartMoveTimerCalback(float dt);
    /// Writes an empty saved board and stores the current level and score as the fail
    /// level and fail score.
    void FailedRecord();
    /// `offerShown` and `offerTaken` false, `countdown` 7.
    void Clear();
    /// Continue: replays the level from the score it began with while the board runs.
    void MoveOut(engine::Node* node);
    /// Give up: the record goes back to level 1, score 0, and the main menu opens. While the
    /// player has taken the coin offer opened from here (IsOfferTaken), the level is not
    /// given up: the countdown starts again from 7 instead.
    void _MoveOut(engine::Node* node);
    /// Removes the game screen and this dialog and opens the main menu (tag 12).
    void MoveOutToCenterLayer(engine::Node* node);

    void OnRetry(engine::Ref* sender, engine::ControlEvent event);
    void OnClose(engine::Ref* sender, engine::ControlEvent event);

    /// The coin offer opened from this dialog (mode 2) was closed: StartMoveTimer, then
    /// _MoveOut. So the level is given up unless the player took the offer, in which case
    /// the countdown runs again from 7 and the buttons are on.
    void OnCoinOfferClosed() override;
    /// The coin offer (mode 2) paid: SetOfferTaken(true).
    void OnCoinOfferTaken() override { SetOfferTaken(true); }
    /// Set by the coin offer (mode 2) when the player takes it; cleared by Clear() and when
    /// the countdown runs out again short of coins (the level is then given up).
    void SetOfferTaken(bool taken) { m_bOfferTaken = taken; }
    bool IsOfferTaken() const { return m_bOfferTaken; }

    /// True while the dialog is not in use (on creation, after giving up or leaving).
    void SetDismissed(bool dismissed) { m_bDismissed = dismissed; }
    bool IsDismissed() const { return m_bDismissed; }
    bool dismissed() const { return m_bDismissed; }
    bool IsOfferShown() const { return m_bOfferShown; }
    int GetCountdown() const { return m_nCountdown; }

    engine::ControlButton* m_pBtnRetry = nullptr;
    engine::ControlButton* m_pBtnClose = nullptr;
    engine::Sprite* m_pSpEffectRight = nullptr;
    engine::Sprite* m_pSpEffectLeft = nullptr;
    engine::LabelBMFont* m_pBmfMission = nullptr;
    engine::LabelBMFont* m_pBmfCount = nullptr;

protected:
    GameFailLayer() = default;
    /// Both buttons are switched by SwitchControl.
    const LayoutTable* GetLayoutTable() const override;
    /// Opens the coin offer (mode 2) at `zOrder` with this dialog as opener.
    void OpenCoinOffer(int zOrder);
    /// Countdown stopped, buttons off; moves the dialog from (0, 0) up by 1.3 visible
    /// heights over 0.3 s, then `then`.
    void LeaveUpwards(void (GameFailLayer::*then)(engine::Node*));
    void ShowCountdown();
    /// Countdown back to 7, shown, running; buttons on.
    void RestartCountdown();

    int m_nCountdown = kCountdownStart;
    bool m_bOfferShown = false;
    bool m_bOfferTaken = false;
    bool m_bDismissed = true;
    StillBackdrop m_stillBackdrop;
};

using GameFailLayerLoader = engine::NodeLoaderFor<GameFailLayer>;
