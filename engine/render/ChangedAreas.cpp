// SPDX-License-Identifier: MIT
#include "engine/render/ChangedAreas.h"

#include <limits>

namespace engine {

namespace {

// More rectangles than this cost more in per-area overhead than the pixels they save.
constexpr size_t kMostAreas = 12;
// How far ahead the matching looks for a command's partner after an insertion or removal.
constexpr size_t kLookahead = 48;

// Two areas closer than this merge: one larger blit is cheaper than two small ones.
constexpr int kMergeSlack = 8;

bool nearOrTouching(const PixelRect& a, const PixelRect& b) {
    PixelRect grown{a.x - kMergeSlack, a.y - kMergeSlack, a.w + 2 * kMergeSlack,
                    a.h + 2 * kMergeSlack};
    return grown.intersects(b);
}

class Marker {
public:
    Marker(std::vector<PixelRect>& areas, const PixelMapping& toPixels)
        : m_areas(areas), m_toPixels(toPixels) {}
    void mark(const DrawCommand& command) {
        PixelRect pixels = m_toPixels(command.bounds);
        if (!pixels.empty())
            addArea(m_areas, pixels, kMostAreas);
    }

private:
    std::vector<PixelRect>& m_areas;
    const PixelMapping& m_toPixels;
};

/// Tells whether two commands match, by the target's rule or by equality.
class Matcher {
public:
    explicit Matcher(const SamePixels& same) : m_same(same) {}
    bool operator()(const DrawCommand& a, const DrawCommand& b) const {
        return m_same ? m_same(a, b) : a.drawsSameAs(b);
    }

private:
    const SamePixels& m_same;
};

/// Matches the middles [b0, b1) and [a0, a1), which differ at their ends, greedily: a
/// mismatch looks a little ahead on both sides for the nearer resynchronisation.
void matchMiddle(const std::vector<DrawCommand>& before, size_t b0, size_t b1,
                 const std::vector<DrawCommand>& after, size_t a0, size_t a1, const Matcher& same,
                 Marker& marker) {
    size_t i = b0, j = a0;
    while (i < b1 && j < a1) {
        if (same(before[i], after[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t removed = 0, added = 0;  // 0: no partner found within the lookahead
        for (size_t k = 1; k <= kLookahead && (removed == 0 || added == 0); ++k) {
            if (removed == 0 && i + k < b1 && same(before[i + k], after[j]))
                removed = k;
            if (added == 0 && j + k < a1 && same(before[i], after[j + k]))
                added = k;
        }
        if (removed != 0 && (added == 0 || removed <= added)) {
            for (size_t k = 0; k < removed; ++k)
                marker.mark(before[i + k]);
            i += removed;
        } else if (added != 0) {
            for (size_t k = 0; k < added; ++k)
                marker.mark(after[j + k]);
            j += added;
        } else {
            marker.mark(before[i++]);
            marker.mark(after[j++]);
        }
    }
    for (; i < b1; ++i)
        marker.mark(before[i]);
    for (; j < a1; ++j)
        marker.mark(after[j]);
}

}  // namespace

namespace {

// Two areas that overlap or nearly touch merge while their union wastes at most this share
// of the pixels they hold; beyond it, the new one keeps only its part outside the other.
constexpr long kMergeWasteQuarters = 1;  // a quarter

/// The parts of `rect` outside `other` (which it intersects): at most four rectangles.
void pushOutside(const PixelRect& rect, const PixelRect& other, std::vector<PixelRect>& out) {
    const PixelRect inside = rect.intersected(other);
    if (inside.y > rect.y)
        out.push_back({rect.x, rect.y, rect.w, inside.y - rect.y});
    if (inside.bottom() < rect.bottom())
        out.push_back({rect.x, inside.bottom(), rect.w, rect.bottom() - inside.bottom()});
    if (inside.x > rect.x)
        out.push_back({rect.x, inside.y, inside.x - rect.x, inside.h});
    if (inside.right() < rect.right())
        out.push_back({inside.right(), inside.y, rect.right() - inside.right(), inside.h});
}

/// True when `areas[i]` and `r` may become `joined`: it wastes few pixels and reaches no
/// other area (so that a merge never undoes a split).
bool mergesCheaply(const std::vector<PixelRect>& areas, size_t i, const PixelRect& r,
                   const PixelRect& joined) {
    const long held = areas[i].area() + r.area() - areas[i].intersected(r).area();
    if (joined.area() > held + held * kMergeWasteQuarters / 4)
        return false;
    for (size_t k = 0; k < areas.size(); ++k) {
        if (k != i && areas[k].intersects(joined))
            return false;
    }
    return true;
}

/// Adds `rect` to the disjoint `areas`. `split` false merges it with every area it nearly
/// touches, however large the union.
void placeArea(std::vector<PixelRect>& areas, PixelRect rect, bool split) {
    std::vector<PixelRect> pending{rect};
    while (!pending.empty()) {
        PixelRect r = pending.back();
        pending.pop_back();
        bool placed = false;
        for (size_t i = 0; i < areas.size() && !placed; ++i) {
            if (!nearOrTouching(areas[i], r))
                continue;
            const PixelRect joined = areas[i].united(r);
            if (!split || mergesCheaply(areas, i, r, joined)) {
                // The union may reach others in turn: it goes round again.
                areas.erase(areas.begin() + long(i));
                pending.push_back(joined);
                placed = true;
            } else if (areas[i].intersects(r)) {
                pushOutside(r, areas[i], pending);
                placed = true;
            }
        }
        if (!placed && !r.empty())
            areas.push_back(r);
    }
}

}  // namespace

void addArea(std::vector<PixelRect>& areas, PixelRect rect, size_t most) {
    if (rect.empty())
        return;
    placeArea(areas, rect, true);
    while (areas.size() > most && most > 0) {
        size_t bestI = 0, bestJ = 1;
        long bestGrowth = std::numeric_limits<long>::max();
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long growth = areas[i].united(areas[j]).area() - areas[i].area() - areas[j].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        PixelRect joined = areas[bestI].united(areas[bestJ]);
        areas.erase(areas.begin() + long(bestJ));
        areas.erase(areas.begin() + long(bestI));
        placeArea(areas, joined, false);
    }
}

std::vector<PixelRect> changedAreas(const std::vector<DrawCommand>& before,
                                    const std::vector<DrawCommand>& after,
                                    const PixelMapping& toPixels, const SamePixels& samePixels) {
    const Matcher same(samePixels);
    std::vector<PixelRect> areas;
    size_t nb = before.size(), na = after.size();
    size_t prefix = 0;
    while (prefix < nb && prefix < na && same(before[prefix], after[prefix]))
        ++prefix;
    size_t suffix = 0;
    while (suffix < nb - prefix && suffix < na - prefix &&
           same(before[nb - 1 - suffix], after[na - 1 - suffix]))
        ++suffix;
    Marker marker(areas, toPixels);
    matchMiddle(before, prefix, nb - suffix, after, prefix, na - suffix, same, marker);
    return areas;
}

}  // namespace engine
