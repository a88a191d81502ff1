// SPDX-License-Identifier: MIT
#pragma once
// A renderer whose target keeps the last frame's pixels (a window surface, a render-target
// texture), so that a frame may redraw only some areas of it.

#include <vector>

#include "engine/render/DisplayList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Renderer.h"

namespace engine {

class KeptFrameRenderer : public Renderer {
public:
    /// False when the target does not hold the last presented frame (nothing presented
    /// yet, a new size, a lost surface): the next frame must be drawn whole.
    virtual bool keepsLastFrame() const = 0;
    /// Reads the target's current size and the scene-to-pixel mapping; call before
    /// `pixelsTouchedBy` in a frame.
    virtual void measure() = 0;
    /// The whole target.
    virtual PixelRect outputArea() const = 0;
    /// The target pixels that drawing inside the scene rectangle `scene` can change, with
    /// room for rounding, clipped to the target.
    virtual PixelRect pixelsTouchedBy(const Rect& scene) const = 0;
    /// True when drawing `a` and drawing `b` onto this target give the same pixels, as of
    /// the last `measure`. By default only for equal commands (DrawCommand::drawsSameAs);
    /// a target may also match commands that differ by less than its pixels can show.
    /// Either may come from the frame before: a texture is read only when both share it.
    virtual bool drawsSamePixels(const DrawCommand& a, const DrawCommand& b) const {
        return a.drawsSameAs(b);
    }
    /// Starts a frame that changes only `areas` of the kept one. Between `beginArea` calls
    /// drawing is clipped to that area; `endFrame` presents the areas.
    virtual void beginPartialFrame(const std::vector<PixelRect>& areas) = 0;
    /// Clips what follows to `area` and fills it with `*clear` (null: what follows paints
    /// all of it anyway).
    virtual void beginArea(const PixelRect& area, const Color4B* clear) = 0;
    /// The commands the current area draws after the next one, [begin, end) (both null:
    /// none known). They paint over it: a target may leave out what they cover opaquely.
    virtual void setCommandsAbove(const DrawCommand* begin, const DrawCommand* end) {
        (void)begin;
        (void)end;
    }
};

}  // namespace engine
