// SPDX-License-Identifier: MIT
#pragma once
// A kept-frame target that draws nothing: it maps the scene to the director's frame size
// as the window's renderer does, so that a change tracker in front of it counts the frames
// and pixels a window of that size would draw (headless `--stats`).

#include "engine/render/KeptFrameRenderer.h"

namespace engine {

class MeasuringTarget : public KeptFrameRenderer {
public:
    void beginFrame(Color4B) override {}
    void endFrame() override { m_kept = true; }
    void drawTexture(Texture*, const Rect&, Size, const AffineTransform&, Color4B) override {}
    void fillRect(const Rect&, const AffineTransform&, Color4B) override {}
    int drawCount() const override { return 0; }

    bool keepsLastFrame() const override { return m_kept; }
    void measure() override;
    PixelRect outputArea() const override { return {0, 0, m_width, m_height}; }
    PixelRect pixelsTouchedBy(const Rect& scene) const override;
    void beginPartialFrame(const std::vector<PixelRect>&) override {}
    void beginArea(const PixelRect&, const Color4B*) override {}

private:
    int m_width = 720;
    int m_height = 1280;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    bool m_kept = false;
};

}  // namespace engine
