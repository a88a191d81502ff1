#pragma once
// The root layer (scene tag 10), never removed: preloads the sprite sheets of the tiles and
// effects when it enters the stage, and opens the pause dialog when the platform asks.

#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"

class TimerLayer : public engine::Layer {
public:
    /// Autoreleased; null when initialisation fails.
    static TimerLayer* create();
    bool init() override;
    void onEnter() override;

    /// The shared sprite-frame cache; null before the layer entered the stage.
    engine::SpriteFrameCache* GetFrameCache() const { return m_pFrameCache; }
    void ResetLeftSeconds() { m_nLeftSeconds = 0; }
    int GetLeftSeconds() const { return m_nLeftSeconds; }

    /// Opens (or updates) the pause dialog 0.1 s from now.
    void StartPauseBtn();
    /// Opens the pause dialog (tag 40, z 100) unless it is up, then sets its question.
    void StartPauseBtnCallbck(float dt);

protected:
    TimerLayer() = default;

private:
    int m_nLeftSeconds = 0;
    engine::SpriteFrameCache* m_pFrameCache = nullptr;
};
