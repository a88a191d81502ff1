// SPDX-License-Identifier: MIT
#pragma once
// What the window's director draws into. A frame is recorded, not drawn, then compared with
// the frame before, command by command as the target tells which draw the same pixels: when
// nothing visible changed, nothing is drawn or presented; otherwise only the changed areas
// are drawn again, clipped, onto the target's kept frame (the whole frame when the areas
// cover most of it or the target kept nothing).

#include <vector>

#include "engine/render/DisplayList.h"
#include "engine/render/KeptFrameRenderer.h"

namespace engine {

class ChangeTrackingRenderer : public Renderer {
public:
    /// `target` is not owned and must outlive this object (or be replaced first).
    explicit ChangeTrackingRenderer(KeptFrameRenderer* target) : m_target(target) {}
    void setTarget(KeptFrameRenderer* target);
    /// Draws every frame whole, as if nothing were kept (for comparisons and measurements).
    void setAlwaysWhole(bool whole) { m_alwaysWhole = whole; }

    void beginFrame(Color4B color) override { m_recorder.beginFrame(color); }
    /// Compares, draws what changed, presents.
    void endFrame() override;
    void drawTexture(Texture* texture, const Rect& source, Size size,
                     const AffineTransform& toWorld, Color4B tint) override {
        m_recorder.drawTexture(texture, source, size, toWorld, tint);
    }
    void fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) override {
        m_recorder.fillRect(rect, toWorld, color);
    }
    int drawCount() const override { return m_recorder.drawCount(); }

    /// Of the last endFrame: whether anything was drawn and how many pixels were.
    bool lastFrameDrawn() const { return m_lastDrawn; }
    long lastFramePixels() const { return m_lastPixels; }
    /// The areas drawn in the last frame (the whole target for a whole frame).
    const std::vector<PixelRect>& lastAreas() const { return m_areas; }

private:
    void drawWhole(Color4B clear);
    void drawAreas(Color4B clear);

    KeptFrameRenderer* m_target;
    RecordingRenderer m_recorder;
    std::vector<DrawCommand> m_before;
    std::vector<PixelRect> m_areas;
    std::vector<PixelRect> m_commandPixels;
    Color4B m_beforeClear{0, 0, 0, 255};
    bool m_haveBefore = false;
    bool m_alwaysWhole = false;
    bool m_lastDrawn = false;
    long m_lastPixels = 0;
};

}  // namespace engine
