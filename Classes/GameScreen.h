// SPDX-License-Identifier: MIT
#pragma once
// What the result dialogs ask of the game screen (scene tag 17) that opened them. The
// screen's folder includes the dialogs; the dialogs know the screen only through this
// base, so the two folders do not include each other.

class GameScreen {
public:
    virtual ~GameScreen() = default;
    /// Turns the screen's controls on or off together (TabbixBaseLayer::SwitchControl).
    virtual void SwitchControl(bool on) = 0;
    /// Shows `coins` in the screen's coin label.
    virtual void ShowCoin(int coins) = 0;
    /// Hides the leftover-bonus overlay (the screen's child 34), if it has one.
    virtual void HideAwardOverlay() = 0;
    /// While the board stands in the level-passed state: controls on, on to the next
    /// level. Nothing otherwise.
    virtual void GoToNextLevelAfterPass() = 0;
    /// While the board is in plain play (the failed level's clearing is over): controls
    /// on, the level again from the score it began with. Nothing otherwise.
    virtual void ReplayLevelAfterFail() = 0;

protected:
    GameScreen() = default;
};
