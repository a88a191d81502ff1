// SPDX-License-Identifier: MIT
#include "Interface/Keys/KeyFocusOverlay.h"

#include <limits>

#include "engine/render/Renderer.h"

namespace {

// The game's cocoa outline and cream highlight (as on the tiles' borders and the panels).
const engine::Color4B kOutline(92, 52, 28, 235);
const engine::Color4B kRing(255, 226, 120, 255);
constexpr float kOutlineWidth = 9.f;
constexpr float kRingWidth = 5.f;
constexpr float kMargin = 4.f;  // outside the rectangle, so the ring does not hide it

/// A frame of `width` just inside `r`, its corners left open so that it reads rounded.
void FillFrame(engine::Renderer& renderer, const engine::Rect& r, float width, float corner,
               const engine::AffineTransform& toWorld, engine::Color4B color) {
    const float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    renderer.fillRect(engine::Rect(x0 + corner, y1 - width, x1 - x0 - 2 * corner, width), toWorld,
                      color);
    renderer.fillRect(engine::Rect(x0 + corner, y0, x1 - x0 - 2 * corner, width), toWorld, color);
    renderer.fillRect(engine::Rect(x0, y0 + corner, width, y1 - y0 - 2 * corner), toWorld, color);
    renderer.fillRect(engine::Rect(x1 - width, y0 + corner, width, y1 - y0 - 2 * corner), toWorld,
                      color);
}

engine::Rect Grown(const engine::Rect& r, float by) {
    return engine::Rect(r.minX() - by, r.minY() - by, r.size.width + 2 * by,
                        r.size.height + 2 * by);
}

}  // namespace

KeyFocusOverlay* KeyFocusOverlay::create() {
    auto* overlay = new KeyFocusOverlay();
    overlay->autorelease();
    return overlay;
}

void KeyFocusOverlay::refresh() {
    m_shown = m_placement && m_placement(m_ring);
}

void KeyFocusOverlay::update(float) {
    refresh();
}

double KeyFocusOverlay::secondsUntilUpdateWanted() const {
    return std::numeric_limits<double>::infinity();
}

void KeyFocusOverlay::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
                           uint8_t opacity) {
    refresh();  // a touch or a key since this frame's update may have moved or hidden it
    if (!m_shown || opacity == 0)
        return;
    const engine::Rect outer = Grown(m_ring, kMargin + kOutlineWidth);
    FillFrame(renderer, outer, kOutlineWidth, 4.f, toWorld, kOutline);
    const engine::Rect inner = Grown(m_ring, kMargin + (kOutlineWidth + kRingWidth) / 2.f);
    FillFrame(renderer, inner, kRingWidth, 6.f, toWorld, kRing);
}
