// SPDX-License-Identifier: MIT
#include "engine/render/MeasuringTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace engine {

// Maps scene rectangles to pixels with the frame size and per-axis scales that measure() last read
// from the director, so a resize takes effect only at the next measure().
void MeasuringTarget::measure() {
    Director& director = Director::instance();
    Size frame = director.getFrameSize();
    Size design = director.getDesignResolution();
    m_width = std::max(1, int(frame.width));
    m_height = std::max(1, int(frame.height));
    m_scaleX = design.width > 0.f ? float(m_width) / design.width : 1.f;
    m_scaleY = design.height > 0.f ? float(m_height) / design.height : 1.f;
}

// Pixel rows run downwards: at height 100 and scale 1, scene y 20 to 30 becomes edges 70 to 80,
// before the margin.
PixelRect MeasuringTarget::pixelsTouchedBy(const Rect& scene) const {
    // The window's renderer maps the scene to its pixels the same way.
    return pixelsAround(scene.minX() * m_scaleX, float(m_height) - scene.maxY() * m_scaleY,
                        scene.maxX() * m_scaleX, float(m_height) - scene.minY() * m_scaleY)
        .intersected(outputArea());
}

}  // namespace engine
