// SPDX-License-Identifier: MIT
#pragma once
// Where the game draws inside a window or page whose shape differs from the design's: the
// largest rectangle of the design's aspect, centred, with bars of the background around it.
// One function so the window, the browser page and pointer mapping all agree on it.

namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The largest rectangle of aspect designWidth : designHeight that fits a drawable of
/// drawableWidth x drawableHeight, centred, in whole pixels.
Viewport fitDesignAspect(int drawableWidth, int drawableHeight, int designWidth, int designHeight);

}  // namespace engine
