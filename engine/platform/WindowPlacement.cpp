// SPDX-License-Identifier: MIT
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/store/Settings.h"

namespace engine {

namespace {

// Works out window rectangles of the design's aspect, for a resize and for a given screen area,
// and keeps a window's place in the store. Both sizing functions calculate in floats and round
// once, at the end, through a shared helper. Saving and loading share these four keys; loading
// takes the width key as the sign that a place was stored, and turns down implausible values.
const char* const kX = "x_window_x";
const char* const kY = "x_window_y";
const char* const kWidth = "x_window_width";
const char* const kHeight = "x_window_height";
// Below this a window is no use to anyone: a damaged or hand-edited record.
constexpr int kSmallestSide = 90;
// A window smaller than this on the longer side is not made (a tiny screen gets this).
constexpr float kSmallestHeight = 160.f;

// The floor of 1 keeps a very narrow aspect from rounding a side to 0.
WindowRect sized(float width, float height) {
    WindowRect r;
    r.width = std::max(1, int(std::lround(width)));
    r.height = std::max(1, int(std::lround(height)));
    return r;
}

}  // namespace

WindowRect keepAspectOnResize(WindowRect before, WindowRect after, Size design, Size largest) {
    if (design.width <= 0 || design.height <= 0 || after.width <= 0 || after.height <= 0)
        return after;
    const float aspect = design.width / design.height;
    const float changeW =
        before.width > 0 ? std::fabs(float(after.width - before.width)) / float(before.width) : 1.f;
    const float changeH =
        before.height > 0 ? std::fabs(float(after.height - before.height)) / float(before.height)
                          : 0.f;
    float width = float(after.width), height = float(after.height);
    // From 400x800 to 440x840 the width changed by 10% and the height by 5%, so the width leads
    // and aspect 0.5 gives 440x880. A tie goes to the width.
    if (changeW >= changeH)
        height = width / aspect;
    else
        width = height * aspect;
    if (largest.width > 0 && largest.height > 0) {
        // One factor for both sides keeps the aspect, and the 1 stops a small window from growing:
        // 1000x2000 within 900x1000 takes 0.5 and becomes 500x1000.
        const float shrink = std::min({1.f, largest.width / width, largest.height / height});
        width *= shrink;
        height *= shrink;
    }
    WindowRect kept = sized(width, height);
    kept.x = after.x;
    kept.y = after.y;
    return kept;
}

WindowRect largestDesignWindow(WindowRect usable, Size design) {
    if (design.width <= 0 || design.height <= 0)
        return usable;
    const float aspect = design.width / design.height;
    float height = float(usable.height);
    float width = height * aspect;
    if (width > float(usable.width)) {
        width = float(usable.width);
        height = width / aspect;
    }
    // The minimum height wins over the usable area, and the width is worked out again to match. A
    // usable 100x100 with aspect 0.5 gives 80x160, centred 30 above the area's top.
    height = std::max(height, kSmallestHeight);
    width = height * aspect;
    WindowRect window = sized(width, height);
    window.x = usable.x + (usable.width - window.width) / 2;
    window.y = usable.y + (usable.height - window.height) / 2;
    return window;
}

bool fitsInside(const WindowRect& window, const WindowRect& area) {
    return window.x >= area.x && window.y >= area.y &&
           window.x + window.width <= area.x + area.width &&
           window.y + window.height <= area.y + area.height;
}

std::optional<WindowRect> loadWindowPlacement(Settings& store) {
    const std::optional<Settings::Value> width = store.get(kWidth);
    if (!width)
        return std::nullopt;  // never stored: the default place
    WindowRect window;
    window.x = store.getIntegerForKey(kX);
    window.y = store.getIntegerForKey(kY);
    window.width = store.getIntegerForKey(kWidth);
    window.height = store.getIntegerForKey(kHeight);
    if (window.width < kSmallestSide || window.height < kSmallestSide ||
        std::abs(window.x) > 1000000 || std::abs(window.y) > 1000000) {
        log("window: the remembered place %d,%d %dx%d is no window; opening at the default",
            window.x, window.y, window.width, window.height);
        return std::nullopt;
    }
    return window;
}

void saveWindowPlacement(Settings& store, const WindowRect& window) {
    store.setValues(
        {{kX, window.x}, {kY, window.y}, {kWidth, window.width}, {kHeight, window.height}});
}

}  // namespace engine
