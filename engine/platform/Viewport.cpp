// SPDX-License-Identifier: MIT
#include "engine/platform/Viewport.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// a * b / c rounded to the nearest whole number; 64 bits hold the product of two ints.
int scaleRounded(int a, int b, int c) {
    const std::int64_t product = std::int64_t(a) * b;
    return int((product + c / 2) / c);
}

}  // namespace

Viewport fitDesignAspect(int drawableWidth, int drawableHeight, int designWidth, int designHeight) {
    Viewport view;
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        return view;  // nothing to draw into (a minimised window): an empty viewport
    }
    if (designWidth <= 0 || designHeight <= 0) {
        log("viewport: design size %dx%d is not positive; using the whole drawable", designWidth,
            designHeight);
        view.width = drawableWidth;
        view.height = drawableHeight;
        return view;
    }
    // Compare the aspects by cross-multiplying so no rounding decides which side is full.
    const std::int64_t wide = std::int64_t(drawableWidth) * designHeight;
    const std::int64_t tall = std::int64_t(drawableHeight) * designWidth;
    if (wide > tall) {
        // Wider than the design: full height, bars left and right.
        view.height = drawableHeight;
        view.width =
            std::clamp(scaleRounded(drawableHeight, designWidth, designHeight), 1, drawableWidth);
    } else {
        // Taller (or exact): full width, bars above and below.
        view.width = drawableWidth;
        view.height =
            std::clamp(scaleRounded(drawableWidth, designHeight, designWidth), 1, drawableHeight);
    }
    view.x = (drawableWidth - view.width) / 2;
    view.y = (drawableHeight - view.height) / 2;
    return view;
}

}  // namespace engine
