// SPDX-License-Identifier: MIT
#pragma once
// What the screens ask of the scene's root layer (tag 10): the sprite-frame cache it filled
// and its seconds counter. The launch's `TimerLayer` is that layer; the screens know it only
// through this base, so they do not reach up into the launch.

#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"

class SceneRoot : public engine::Layer {
public:
    /// The shared sprite-frame cache; null before the layer entered the stage.
    engine::SpriteFrameCache* GetFrameCache() const { return m_pFrameCache; }
    void ResetLeftSeconds() { m_nLeftSeconds = 0; }
    int GetLeftSeconds() const { return m_nLeftSeconds; }

protected:
    SceneRoot() = default;

    int m_nLeftSeconds = 0;
    engine::SpriteFrameCache* m_pFrameCache = nullptr;
};
