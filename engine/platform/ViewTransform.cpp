// SPDX-License-Identifier: MIT
#include "engine/platform/ViewTransform.h"

#include <cmath>

#include "engine/director/Director.h"

namespace engine {

// Holds the window, drawable and design sizes and works the frame out from them at each call, so
// no stored result can go stale. A pointer position is scaled from window to drawable units, then
// shifted by the viewport's corner, and the hit test builds on that result. Window and drawable
// start equal, so the scale is 1 until a geometry is set.
ViewTransform::ViewTransform()
    : m_window(Director::instance().getDesignResolution()),
      m_drawable(m_window),
      m_design(m_window) {}

void ViewTransform::setGeometry(Size window, Size drawable) {
    // Written as a negated comparison so that NaN is refused too; toFramePixels divides by these
    // sizes.
    if (!(window.width > 0) || !(window.height > 0))
        return;
    if (!(drawable.width > 0) || !(drawable.height > 0))
        drawable = window;
    m_window = window;
    m_drawable = drawable;
}

void ViewTransform::setKeepAspect(bool keep, Size design) {
    m_keepAspect = keep && design.width > 0 && design.height > 0;
    if (m_keepAspect)
        m_design = design;
}

Viewport ViewTransform::viewport() const {
    const int width = int(std::lround(m_drawable.width));
    const int height = int(std::lround(m_drawable.height));
    if (!m_keepAspect) {
        Viewport whole;
        whole.width = width;
        whole.height = height;
        return whole;
    }
    return fitDesignAspect(width, height, int(std::lround(m_design.width)),
                           int(std::lround(m_design.height)));
}

Size ViewTransform::frameSize() const {
    if (!m_keepAspect)
        return m_drawable;  // exact fit keeps fractional sizes as they came
    const Viewport view = viewport();
    return Size(float(view.width), float(view.height));
}

Vec2 ViewTransform::toFramePixels(Vec2 windowPoint) const {
    // Screen coordinates to drawable pixels, then relative to the frame's corner.
    const Vec2 pixels(windowPoint.x * m_drawable.width / m_window.width,
                      windowPoint.y * m_drawable.height / m_window.height);
    if (!m_keepAspect)
        return pixels;
    // Window 800x600, drawable 1600x1200, design 320x480: the view is 800x1200 at x 400, so window
    // point 100,50 becomes -200,100, on the left bar.
    const Viewport view = viewport();
    return Vec2(pixels.x - float(view.x), pixels.y - float(view.y));
}

bool ViewTransform::insideFrame(Vec2 windowPoint) const {
    if (!m_keepAspect)
        return true;  // no bars: even a point on the window's edge is the frame's
    const Vec2 p = toFramePixels(windowPoint);
    const Size frame = frameSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= frame.width && p.y <= frame.height;
}

}  // namespace engine
