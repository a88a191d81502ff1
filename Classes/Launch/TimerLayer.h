// SPDX-License-Identifier: MIT
#pragma once
// The root layer (scene tag 10), never removed: preloads the sprite sheets of the tiles and
// effects in the frames after the first, and opens the pause dialog when the platform asks.

#include "SceneRoot.h"

class TimerLayer : public SceneRoot {
public:
    /// Autoreleased; null when initialisation fails.
    static TimerLayer* create();
    bool init() override;
    void onEnter() override;

    /// Opens (or updates) the pause dialog 0.1 s from now.
    void StartPauseBtn();
    /// Opens the pause dialog (tag 40, z 100) unless it is up, then sets its question.
    void StartPauseBtnCallbck(float dt);

protected:
    TimerLayer() = default;
};
