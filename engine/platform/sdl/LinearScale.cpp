// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/LinearScale.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/platform/sdl/BilinearMix.h"
#include "engine/platform/sdl/PixelLanes.h"
#include "engine/platform/sdl/SpanImage.h"
#include "engine/platform/sdl/SurfaceRows.h"
#include "engine/render/VisibleOutline.h"

namespace engine {

namespace {

inline uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

inline uint32_t scaleChannel(uint32_t value, uint32_t by) {
    return (value * by + 127) / 255;
}

}  // namespace

std::shared_ptr<const LinearScale::Taps> LinearScale::makeTaps(int sourceStart, int sourceLength,
                                                               int length) {
    auto out = std::make_shared<Taps>();
    const size_t count = size_t(std::max(length, 0));
    out->first.resize(count);
    out->second.resize(count);
    out->weight.resize(count);
    const double step = double(sourceLength) / double(length);
    for (int i = 0; i < length; ++i) {
        // The source position under the centre of destination pixel i, in pixel centres.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(sourceLength - 1));
        int first = int(at);
        int second = std::min(first + 1, sourceLength - 1);
        out->first[size_t(i)] = sourceStart + first;
        out->second[size_t(i)] = sourceStart + second;
        out->weight[size_t(i)] = uint32_t(std::lround((at - first) * 256.0));
    }
    return out;
}

std::shared_ptr<const LinearScale::Taps> LinearScale::tapsFor(int sourceStart, int sourceLength,
                                                              int length) {
    struct Kept {
        int sourceStart = 0, sourceLength = 0, length = -1;
        std::shared_ptr<const Taps> taps;
    };
    // A nine-patch asks for three stretches each way; a few squashing buttons, a few more.
    constexpr size_t kKept = 32;
    thread_local std::array<Kept, kKept> kept;
    thread_local size_t next = 0;
    for (const Kept& k : kept) {
        if (k.length == length && k.sourceStart == sourceStart && k.sourceLength == sourceLength)
            return k.taps;
    }
    Kept& slot = kept[next];
    next = (next + 1) % kKept;
    slot = Kept{sourceStart, sourceLength, length, makeTaps(sourceStart, sourceLength, length)};
    return slot.taps;
}

std::vector<uint8_t>& OneColourRows::forColumns(int x, int width, int height) {
    for (Range& range : m_ranges) {
        if (range.x == x && range.width == width && range.kinds.size() == size_t(height))
            return range.kinds;
    }
    Range& range = m_ranges[m_next];
    m_next = (m_next + 1) % kRanges;
    range.x = x;
    range.width = width;
    range.kinds.assign(size_t(std::max(height, 0)), 0);
    return range.kinds;
}

std::vector<std::unique_ptr<LinearScale::Spreads>>& LinearScale::idleSpreads() {
    thread_local std::vector<std::unique_ptr<Spreads>> idle;
    return idle;
}

std::unique_ptr<LinearScale::Spreads> LinearScale::borrowSpreads() {
    std::vector<std::unique_ptr<Spreads>>& idle = idleSpreads();
    if (idle.empty())
        return std::make_unique<Spreads>();
    std::unique_ptr<Spreads> spreads = std::move(idle.back());
    idle.pop_back();
    return spreads;
}

LinearScale::~LinearScale() {
    // What they hold is of this scale's surface and columns: only the buffers serve again.
    for (Spread& spread : *m_spreads)
        spread.sourceY = -1;
    idleSpreads().push_back(std::move(m_spreads));
}

LinearScale::LinearScale(const SDL_Surface* surface, const SDL_Rect& source, int width, int height,
                         OneColourRows* kept)
    : m_surface(surface),
      m_columns(tapsFor(source.x, source.w, width)),
      m_rows(tapsFor(source.y, source.h, height)),
      m_spreads(borrowSpreads()),
      m_sourceX(source.x),
      m_sourceWidth(source.w) {
    if (kept) {
        m_rowKind = &kept->forColumns(source.x, source.w, surface->h);
    } else {
        m_ownRowKind.assign(size_t(std::max(source.h, 0)), 0);
        m_rowKind = &m_ownRowKind;
        m_rowKindFirst = source.y;
    }
}

const LinearScale::Spread& LinearScale::spread(int sourceY, int x0, int x1,
                                               const Spread* keep) const {
    // A kept spread of more columns serves too (rows narrowed to their visible pixels ask
    // for fewer than the row before).
    Spreads& spreads = *m_spreads;
    for (const Spread& kept : spreads) {
        if (kept.sourceY == sourceY && kept.x0 <= x0 && x1 <= kept.x1)
            return kept;
    }
    // Rows are sampled top to bottom: the one spread longest ago is not needed again (unless
    // it is `keep`, the other row of the same destination row).
    if (&spreads[m_nextSpread] == keep)
        m_nextSpread = (m_nextSpread + 1) % spreads.size();
    Spread& spread = spreads[m_nextSpread];
    m_nextSpread = (m_nextSpread + 1) % spreads.size();
    spread.sourceY = sourceY;
    spread.x0 = x0;
    spread.x1 = x1;
    const size_t count = size_t(x1 - x0);
    spread.left.resize(count);
    spread.right.resize(count);
    const uint32_t* row = pixelRow(m_surface, sourceY);
    for (size_t k = 0; k < count; ++k) {
        spread.left[k] = row[m_columns->first[size_t(x0) + k]];
        spread.right[k] = row[m_columns->second[size_t(x0) + k]];
    }
    return spread;
}

bool OneColourRows::isOneColour(uint8_t& kind, const SDL_Surface* surface, int y, int x,
                                int width) {
    if (kind == 0)
        kind = isOneOpaqueRow(pixelRow(surface, y) + x, width) ? 1 : 2;
    return kind == 1;
}

bool LinearScale::isOneOpaqueColour(int sourceY) const {
    return OneColourRows::isOneColour((*m_rowKind)[size_t(sourceY - m_rowKindFirst)], m_surface,
                                      sourceY, m_sourceX, m_sourceWidth);
}

bool LinearScale::isOneColourRow(int y, uint32_t& pixel) const {
    const int firstRow = m_rows->first[size_t(y)], secondRow = m_rows->second[size_t(y)];
    if (!isOneOpaqueColour(firstRow) || !isOneOpaqueColour(secondRow))
        return false;
    // Every pixel mixes the same four taps, two by two alike: the column weight drops out of
    // mixFour's sums, and one pixel stands for the row.
    const uint32_t top = pixelRow(m_surface, firstRow)[m_sourceX];
    const uint32_t bottom = pixelRow(m_surface, secondRow)[m_sourceX];
    pixel = mixFour(top, top, bottom, bottom, 0, m_rows->weight[size_t(y)]);
    return true;
}

void LinearScale::sampleRow(int y, int x0, int x1, uint32_t* out) const {
    if (x1 <= x0)
        return;
    uint32_t flat = 0;
    if (isOneColourRow(y, flat)) {
        fillRow(out, x1 - x0, flat);
        return;
    }
    const int firstRow = m_rows->first[size_t(y)], secondRow = m_rows->second[size_t(y)];
    const uint32_t rowWeight = m_rows->weight[size_t(y)];
    const Spread& top = spread(firstRow, x0, x1, nullptr);
    const Spread& bottom = spread(secondRow, x0, x1, &top);
    const size_t inTop = size_t(x0 - top.x0), inBottom = size_t(x0 - bottom.x0);
    mixRows(top.left.data() + inTop, top.right.data() + inTop, bottom.left.data() + inBottom,
            bottom.right.data() + inBottom, m_columns->weight.data() + x0, rowWeight, x1 - x0, out);
}

bool LinearScale::visibleColumns(const VisibleRows& rows, int y, int& x0, int& x1) const {
    int first = m_sourceX, last = m_sourceX + m_sourceWidth - 1;
    if (x1 <= x0 || !rows.narrow(m_rows->first[size_t(y)], m_rows->second[size_t(y)], first, last))
        return false;
    if (first == m_sourceX && last == m_sourceX + m_sourceWidth - 1)
        return true;  // visible from end to end (or nothing known)
    // Both taps of a column lie left of `first` or right of `last` from where on they do:
    // the taps only move right along the row.
    const std::vector<int32_t>& left = m_columns->first;
    const std::vector<int32_t>& right = m_columns->second;
    const int from =
        int(std::lower_bound(right.begin() + x0, right.begin() + x1, first) - right.begin());
    const int to =
        int(std::upper_bound(left.begin() + from, left.begin() + x1, last) - left.begin());
    if (from >= to)
        return false;
    // Widened back to whole groups of eight where the row allows: the mix takes eight
    // columns at a time, and clear columns cost no more than the scalar tail would.
    constexpr int kGroup = 8;
    x0 = std::max(x0, to - (to - from + kGroup - 1) / kGroup * kGroup);
    x1 = to;
    return true;
}

bool LinearScale::opaqueColumns(const OpaqueRows& opaque, int y, int& x0, int& x1) const {
    int first = m_sourceX, last = m_sourceX + m_sourceWidth - 1;
    if (!opaque.narrow(m_rows->first[size_t(y)], m_rows->second[size_t(y)], first, last))
        return false;
    // The columns whose first tap is at `first` or after and whose second is at `last` or
    // before: the taps only move right along the row.
    const std::vector<int32_t>& left = m_columns->first;
    const std::vector<int32_t>& right = m_columns->second;
    const int width = int(left.size());
    x0 = int(std::lower_bound(left.begin(), left.end(), first) - left.begin());
    x1 = int(std::upper_bound(right.begin() + x0, right.begin() + width, last) - right.begin());
    return x0 < x1;
}

void bleedColourIntoTransparent(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return;
    const int w = surface->w, h = surface->h;
    // Read from a copy, so that a bled pixel never feeds its neighbours.
    std::vector<uint32_t> original(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&original[size_t(y) * size_t(w)], pixelRow(surface, y),
                    size_t(w) * sizeof(uint32_t));
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixelRow(surface, y);
        for (int x = 0; x < w; ++x) {
            if (channel(original[size_t(y) * size_t(w) + size_t(x)], 24) != 0)
                continue;
            uint32_t weight = 0, red = 0, green = 0, blue = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    uint32_t p = original[size_t(ny) * size_t(w) + size_t(nx)];
                    uint32_t a = channel(p, 24);
                    weight += a;
                    red += a * channel(p, 16);
                    green += a * channel(p, 8);
                    blue += a * channel(p, 0);
                }
            }
            if (weight > 0) {
                row[x] = (red + weight / 2) / weight << 16 | (green + weight / 2) / weight << 8 |
                         (blue + weight / 2) / weight;
            }
        }
    }
}

void tintPixels(uint32_t* pixels, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t* p = pixels;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: c * f + 127 stays below 2^16, and
    // (t + 1 + (t >> 8)) >> 8 is t / 255 rounded down for every such t.
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i rounding = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    auto scale = [&](__m128i channels) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, factors), rounding);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    };
    for (; p + 4 <= pixels + count; p += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = scale(_mm_unpacklo_epi8(four, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(four, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
    }
#endif
    for (; p < pixels + count; ++p) {
        *p = scaleChannel(channel(*p, 24), a) << 24 | scaleChannel(channel(*p, 16), r) << 16 |
             scaleChannel(channel(*p, 8), g) << 8 | scaleChannel(channel(*p, 0), b);
    }
}

void blitScaledLinear(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to,
                      const SDL_Rect& destination, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                      bool blend, const VisibleRows* rows, OneColourRows* oneColour) {
    SDL_Rect inside{0, 0, from->w, from->h}, src;
    if (destination.w <= 0 || destination.h <= 0 || !SDL_IntersectRect(&source, &inside, &src) ||
        src.w != source.w || src.h != source.h) {
        return;  // a rectangle outside its image is the caller's fault: draw nothing
    }
    SDL_Rect clip;
    SDL_GetClipRect(to, &clip);
    const int left = std::max(0, clip.x - destination.x);
    const int top = std::max(0, clip.y - destination.y);
    const int right = std::min(destination.w, clip.x + clip.w - destination.x);
    const int bottom = std::min(destination.h, clip.y + clip.h - destination.y);
    if (left >= right || top >= bottom)
        return;
    const LinearScale scale(from, source, destination.w, destination.h, oneColour);
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    // Kept for the next draw, as the scale's spreads are.
    static thread_local std::vector<uint32_t> row;
    row.resize(size_t(right - left));
    for (int y = top; y < bottom; ++y) {
        int x0 = left, x1 = right;
        // Blended, a fully transparent sample leaves its pixel as it was.
        if (blend && rows && !scale.visibleColumns(*rows, y, x0, x1))
            continue;
        uint32_t* out = pixelRow(to, destination.y + y) + destination.x + x0;
        uint32_t flat = 0;
        if (scale.isOneColourRow(y, flat)) {
            if (tinted)
                tintPixels(&flat, 1, r, g, b, a);
            // Drawn over anything, an opaque pixel is itself.
            if (!blend || (flat >> 24) == 0xffu) {
                fillRow(out, x1 - x0, flat);
                continue;
            }
            fillRow(row.data(), x1 - x0, flat);  // one translucent colour, blended below
        } else {
            scale.sampleRow(y, x0, x1, row.data());
            if (tinted)
                tintPixels(row.data(), x1 - x0, r, g, b, a);
        }
        if (blend) {
            blendPixels(row.data(), out, x1 - x0);
        } else {
            std::memcpy(out, row.data(), size_t(x1 - x0) * sizeof(uint32_t));
        }
    }
}

}  // namespace engine
