// SPDX-License-Identifier: MIT
#include "engine/render/VisibleOutline.h"

#include <algorithm>
#include <array>
#include <climits>

namespace engine {

namespace {

/// A convex polygon of at most a rectangle cut by four half-planes.
struct Polygon {
    // Each cut can add at most one corner to a convex shape, so four cuts of a rectangle leave at
    // most eight and twelve is enough room.
    std::array<Vec2, 12> points;
    int count = 0;
};

/// Keeps the part of `in` where a * x + b * y <= c.
Polygon keepBelow(const Polygon& in, float a, float b, float c) {
    Polygon out;
    // Walks the edges p to q, wrapping from the last corner to the first. An empty polygon passes
    // through as empty, so cuts can be chained without a check between them.
    for (int i = 0; i < in.count; ++i) {
        const Vec2 p = in.points[size_t(i)], q = in.points[size_t((i + 1) % in.count)];
        const float fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
        // A corner exactly on the line is kept here. The strict signs in the next test keep it
        // from being added again as a crossing.
        if (fp <= 0.f)
            out.points[size_t(out.count++)] = p;
        if ((fp < 0.f && fq > 0.f) || (fp > 0.f && fq < 0.f)) {
            // The two distances have opposite signs, so the divisor is never zero and t lies
            // between 0 and 1: fp = -1 and fq = 3 give t = 0.25.
            const float t = fp / (fp - fq);
            out.points[size_t(out.count++)] = Vec2(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
        }
    }
    return out;
}

}  // namespace

VisibleRows VisibleRows::of(const uint32_t* pixels, int width, int height, int pitch) {
    VisibleRows rows;
    rows.m_rows.reserve(size_t(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        // The pitch steps a uint32_t pointer, so it counts pixels. A pitch in bytes must be
        // divided by four first.
        const uint32_t* row = pixels + size_t(y) * size_t(pitch);
        int first = 0;
        while (first < width && (row[first] >> 24) == 0)
            ++first;
        // In a fully clear row `first` has reached `width`, so the loop below does not run and
        // reads nothing outside the row.
        int last = width - 1;
        while (last > first && (row[last] >> 24) == 0)
            --last;
        rows.m_rows.push_back(first < width ? Span{first, last} : Span{1, 0});
    }
    return rows;
}

// The columns are both input and result. Rows 3..6 and 5..9 with columns 0..7 give 3..7: the span
// reaches across both rows, so it may include clear pixels between them.
bool VisibleRows::narrow(int rowA, int rowB, int& first, int& last) const {
    const int count = int(m_rows.size());
    if (rowA < 0 || rowA >= count || rowB < 0 || rowB >= count)
        return first <= last;
    const Span a = m_rows[size_t(rowA)], b = m_rows[size_t(rowB)];
    const bool aEmpty = a.first > a.last, bEmpty = b.first > b.last;
    if (aEmpty && bEmpty)
        return false;
    // An empty row is stored as {1, 0}. Taking its numbers into the minimum would pull the low end
    // to 1, so only the other row counts.
    const int low = aEmpty ? b.first : bEmpty ? a.first : std::min(a.first, b.first);
    const int high = aEmpty ? b.last : bEmpty ? a.last : std::max(a.last, b.last);
    first = std::max(first, low);
    last = std::min(last, high);
    return first <= last;
}

OpaqueRows OpaqueRows::of(const uint32_t* pixels, int width, int height, int pitch) {
    OpaqueRows rows;
    rows.m_rows.reserve(size_t(std::max(height, 0)));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * size_t(pitch);
        // This span has length 0, so any run beats it. Of equally long runs the leftmost stays, as
        // the comparison below is strict.
        Span longest{1, 0};
        for (int x = 0; x < width;) {
            if ((row[x] >> 24) != 0xffu) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (row[x] >> 24) == 0xffu)
                ++x;
            if (x - start > longest.last - longest.first + 1)
                longest = Span{start, x - 1};
        }
        rows.m_any = rows.m_any || longest.first <= longest.last;
        rows.m_rows.push_back(longest);
    }
    return rows;
}

// Takes the overlap, not the joint span of VisibleRows: columns 0..9 with runs 2..8 and 4..12 give
// 4..8. The columns may be changed even when the answer is false.
bool OpaqueRows::narrow(int rowA, int rowB, int& first, int& last) const {
    const int count = int(m_rows.size());
    // An unknown row cannot be claimed to hide anything, so the answer is false, where VisibleRows
    // leaves the columns alone.
    if (rowA < 0 || rowA >= count || rowB < 0 || rowB >= count)
        return false;
    const Span a = m_rows[size_t(rowA)], b = m_rows[size_t(rowB)];
    // A row without opaque pixels needs no special case: its {1, 0} forces first >= 1 and last <=
    // 0, which fails the test.
    first = std::max({first, a.first, b.first});
    last = std::min({last, a.last, b.last});
    return first <= last;
}

VisibleOutline VisibleRows::outline(int width, int height) const {
    if (m_rows.empty())
        return VisibleOutline::whole(width, height);
    VisibleOutline o;
    // Starting values that the first visible row replaces in full. Row 2 with pixels 3..7 gives
    // sums 5..9 and differences 1..5.
    o.left = o.top = o.lowSum = o.lowDifference = INT_MAX;
    o.right = o.bottom = o.highSum = o.highDifference = INT_MIN;
    for (int y = 0; y < int(m_rows.size()); ++y) {
        // A row's extremes of x + y and x - y lie at its outermost visible pixels.
        const Span row = m_rows[size_t(y)];
        if (row.first > row.last)
            continue;
        o.any = true;
        o.left = std::min(o.left, row.first);
        o.right = std::max(o.right, row.last);
        o.top = std::min(o.top, y);
        // Rows come in rising order, so the last visible one sets the bottom.
        o.bottom = y;
        o.lowSum = std::min(o.lowSum, row.first + y);
        o.highSum = std::max(o.highSum, row.last + y);
        o.lowDifference = std::min(o.lowDifference, row.first - y);
        o.highDifference = std::max(o.highDifference, row.last - y);
    }
    // With nothing visible the starting values must not get out, so a default outline is returned.
    return o.any ? o : VisibleOutline{};
}

VisibleOutline VisibleOutline::whole(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    // The low corner is pixel (0, 0), so left, top and lowSum stay 0. A 4 x 3 image gets highSum
    // 5, lowDifference -2 and highDifference 3.
    VisibleOutline o;
    o.any = true;
    o.right = width - 1;
    o.bottom = height - 1;
    o.highSum = width + height - 2;
    o.lowDifference = 1 - height;
    o.highDifference = width - 1;
    return o;
}

Rect visibleBounds(const VisibleOutline& o, Size pixels, Size size,
                   const AffineTransform& toWorld) {
    if (!o.any || pixels.width <= 0.f || pixels.height <= 0.f)
        return Rect();
    // Image coordinates, y downwards, pixel (i, j) being the square [i, i + 1] x [j, j + 1].
    // A point's bilinear taps reach the pixels whose squares grown by half a pixel hold it;
    // grown by a whole pixel here, for the rounding of the drawing's placement.
    const float left = std::max(0.f, float(o.left) - 1.f);
    // One for the far edge of the last pixel's square and one for the margin.
    const float right = std::min(pixels.width, float(o.right) + 2.f);
    const float top = std::max(0.f, float(o.top) - 1.f);
    const float bottom = std::min(pixels.height, float(o.bottom) + 2.f);
    if (left >= right || top >= bottom)
        return Rect();
    Polygon shape;
    shape.points[0] = Vec2(left, top);
    shape.points[1] = Vec2(right, top);
    shape.points[2] = Vec2(right, bottom);
    shape.points[3] = Vec2(left, bottom);
    shape.count = 4;
    // The slanted margins follow from the same growth: pixel (i, j) now covers i - 1 to i + 2 and
    // j - 1 to j + 2, so its sum ranges from -2 to +4 and its difference from -3 to +3 around its
    // own. Lower limits are passed negated, as keepBelow only knows <=.
    shape = keepBelow(shape, -1.f, -1.f, -(float(o.lowSum) - 2.f));        // x + y >= low - 2
    shape = keepBelow(shape, 1.f, 1.f, float(o.highSum) + 4.f);            // x + y <= high + 4
    shape = keepBelow(shape, -1.f, 1.f, -(float(o.lowDifference) - 3.f));  // x - y >= low - 3
    shape = keepBelow(shape, 1.f, -1.f, float(o.highDifference) + 3.f);    // x - y <= high + 3
    if (shape.count == 0)
        return Rect();
    // Local space has y upwards, the image's first row at the top of the quad.
    const float kx = size.width / pixels.width, ky = size.height / pixels.height;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2 p = shape.points[size_t(i)];
        shape.points[size_t(i)] = toWorld.apply(Vec2(p.x * kx, size.height - p.y * ky));
    }
    // An affine map keeps the shape convex, so the box of its mapped corners holds all of it.
    return Extent::of(shape.points.data(), size_t(shape.count)).toRect();
}

}  // namespace engine
