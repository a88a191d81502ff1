// SPDX-License-Identifier: MIT
#pragma once
// What nodes draw through. Coordinates are scene points (origin bottom-left); the backend
// maps them to its pixels (exact fit). Implementations: the SDL renderer used by the window
// and by headless screenshots, and a null renderer that draws nothing.

#include "engine/base/Types.h"

namespace engine {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame, filling the target with `color`.
    virtual void beginFrame(Color4B color) = 0;
    virtual void endFrame() = 0;
    /// Draws the `source` rectangle of `texture` (texture pixels, origin top-left) as a
    /// quad of `size` points whose bottom-left corner is the local origin, mapped by
    /// `toWorld`. `tint` multiplies the texels; its alpha is the opacity.
    virtual void drawTexture(Texture* texture, const Rect& source, Size size,
                             const AffineTransform& toWorld, Color4B tint) = 0;
    /// Fills a rectangle of local space (mapped by `toWorld`; rotation is ignored).
    virtual void fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) = 0;
    /// Number of drawTexture calls since beginFrame (for tests and benchmarks).
    virtual int drawCount() const = 0;
};

/// Draws nothing; used while no frame is wanted (headless without a screenshot).
class NullRenderer : public Renderer {
public:
    void beginFrame(Color4B) override { m_count = 0; }
    void endFrame() override {}
    void drawTexture(Texture*, const Rect&, Size, const AffineTransform&, Color4B) override {
        ++m_count;
    }
    void fillRect(const Rect&, const AffineTransform&, Color4B) override {}
    int drawCount() const override { return m_count; }

private:
    int m_count = 0;
};

}  // namespace engine
