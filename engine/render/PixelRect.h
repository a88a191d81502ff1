// SPDX-License-Identifier: MIT
#pragma once
// A rectangle of whole target pixels, origin top-left (as the window's pixels).

#include <algorithm>
#include <cmath>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0L : long(w) * long(h); }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    PixelRect united(const PixelRect& o) const {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        int left = std::min(x, o.x), top = std::min(y, o.y);
        return {left, top, std::max(right(), o.right()) - left,
                std::max(bottom(), o.bottom()) - top};
    }
    PixelRect intersected(const PixelRect& o) const {
        int left = std::max(x, o.x), top = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= left || b <= top)
            return {};
        return {left, top, r - left, b - top};
    }
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

/// The whole pixels that a drawing between the pixel edges left..right and top..bottom can
/// change: edges round to whole pixels when drawn, and a rotated quad's edges may spill
/// over, so two pixels of room on each side cover both. Empty for reversed or NaN edges.
inline PixelRect pixelsAround(float left, float top, float right, float bottom) {
    constexpr float kMargin = 2.f;
    if (!(left <= right && top <= bottom))
        return {};
    // Clamped first, so that the int conversion is defined for wild values.
    auto whole = [](float v) { return int(std::min(std::max(v, -1e7f), 1e7f)); };
    int fromX = whole(std::floor(left - kMargin)), fromY = whole(std::floor(top - kMargin));
    int toX = whole(std::ceil(right + kMargin)), toY = whole(std::ceil(bottom + kMargin));
    return {fromX, fromY, toX - fromX, toY - fromY};
}

}  // namespace engine
