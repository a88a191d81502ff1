// SPDX-License-Identifier: MIT
#pragma once
// The desktop window's shape and place, without SDL: the size that keeps the design's
// aspect after the player dragged an edge, the largest such window for a screen, and the
// window's place remembered between runs in the store (keys "x_window_x", "x_window_y",
// "x_window_width", "x_window_height"; none stored means a window placed as by default).

#include <optional>

#include "engine/base/Types.h"

namespace engine {

class Settings;

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

/// The window size of aspect `design` after a resize from `before` to `after`: the side
/// that changed more, relatively, keeps its new length and the other follows, then the
/// whole shrinks to fit inside `largest`. Sizes in screen coordinates, whole numbers.
WindowRect keepAspectOnResize(WindowRect before, WindowRect after, Size design, Size largest);

/// The largest window of aspect `design` inside `usable` (e.g. a display without its
/// panels), centred in it.
WindowRect largestDesignWindow(WindowRect usable, Size design);

/// True when `window` lies wholly inside `area`.
bool fitsInside(const WindowRect& window, const WindowRect& area);

/// The remembered place, or nothing when none is stored or what is stored is no window
/// (a size below 1, or a damaged record: one log line).
std::optional<WindowRect> loadWindowPlacement(Settings& store);
/// Stores the place in one transaction (all four keys or none).
void saveWindowPlacement(Settings& store, const WindowRect& window);

}  // namespace engine
