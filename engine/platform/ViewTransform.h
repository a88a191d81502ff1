// SPDX-License-Identifier: MIT
#pragma once
// Where the game's frame sits in a window, and how a pointer position of the window maps
// into it. The window has a size in screen coordinates (what mouse events report) and a
// drawable of pixels (more of them on a high-density display). With the design aspect kept,
// the frame is the centred viewport of fitDesignAspect and the bars around it take no
// touches; without it the frame is the whole drawable. Drawing and pointer mapping both read
// this one object so they cannot disagree.

#include "engine/base/Types.h"
#include "engine/platform/Viewport.h"

namespace engine {

class ViewTransform {
public:
    /// Until a window reports its geometry: a window of the director's design size.
    ViewTransform();
    /// Ignores sizes that are not positive (a drawable of nothing is the window size).
    void setGeometry(Size window, Size drawable);
    /// On: the frame keeps `design`'s aspect inside the drawable. Off: exact fit.
    void setKeepAspect(bool keep, Size design);

    Size windowSize() const { return m_window; }
    Size drawableSize() const { return m_drawable; }
    /// The frame in drawable pixels (the whole drawable without the kept aspect).
    Viewport viewport() const;
    /// The frame's size in pixels (what the director stretches the design area to).
    Size frameSize() const;
    /// A window point (screen coordinates, origin top-left) as a point of the frame in its
    /// pixels, origin top-left; a point on a bar lies outside [0, frame size].
    Vec2 toFramePixels(Vec2 windowPoint) const;
    /// False for a window point on a bar around the frame (the frame's edges are in it).
    bool insideFrame(Vec2 windowPoint) const;

private:
    Size m_window;
    Size m_drawable;
    bool m_keepAspect = false;
    Size m_design;
};

}  // namespace engine
