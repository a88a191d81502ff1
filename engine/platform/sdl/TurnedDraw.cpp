// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/TurnedDraw.h"

#include "engine/platform/sdl/PixelLanes.h"
#include "engine/platform/sdl/SurfaceRows.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TABBIX_TURNED_AVX2 1
#endif

namespace engine {

namespace {

constexpr int64_t kOne = 65536;  // 1.0 in 16.16

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

/// Narrows [from, to] (inclusive) to the x where lo <= start + x * step <= hi.
void keepWhereInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& from,
                     int64_t& to) {
    if (step == 0) {
        if (start < lo || start > hi)
            to = from - 1;
        return;
    }
    if (step > 0) {
        from = std::max(from, ceilDiv(lo - start, step));
        to = std::min(to, floorDiv(hi - start, step));
    } else {
        from = std::max(from, ceilDiv(hi - start, step));
        to = std::min(to, floorDiv(lo - start, step));
    }
}

/// The mapping in 16.16 fixed point, for pixel indices: point (x, y) of the target is
/// u0 + x * ux + y * uy (and the same for v) in image pixels from the first pixel's centre.
struct FixedMapping {
    int64_t u0, ux, uy, v0, vx, vy;
};

bool toFixed(const ImageMapping& m, FixedMapping& out) {
    // Pixel centres on both sides: the target's at x + 0.5, the image's at u - 0.5.
    const double values[6] = {
        (double(m.u0) + 0.5 * double(m.uPerX) + 0.5 * double(m.uPerY) - 0.5) * double(kOne),
        double(m.uPerX) * double(kOne),
        double(m.uPerY) * double(kOne),
        (double(m.v0) + 0.5 * double(m.vPerX) + 0.5 * double(m.vPerY) - 0.5) * double(kOne),
        double(m.vPerX) * double(kOne),
        double(m.vPerY) * double(kOne)};
    for (double value : values) {
        if (!std::isfinite(value) || std::fabs(value) > 0x1p40)
            return false;  // a degenerate placement: nothing sensible to draw
    }
    out = {std::llround(values[0]), std::llround(values[1]), std::llround(values[2]),
           std::llround(values[3]), std::llround(values[4]), std::llround(values[5])};
    return true;
}

/// What every pixel of one draw shares.
struct Draw {
    const TurnedSource& source;
    FixedMapping map;
    bool tinted;
    uint32_t tintRedBlue;     // factors for the red and blue halves
    uint32_t tintAlphaGreen;  // and for alpha and green
};

/// Each 16-bit half of `lanes` times its own factor of `factors` (0...255), over 255.
inline uint32_t scaleLanes(uint32_t lanes, uint32_t factors) {
    return divideLanesBy255(((lanes >> 16) * (factors >> 16)) << 16 |
                            (lanes & 0xffffu) * (factors & 0xffffu));
}

/// One target pixel at image point (u, v): the image sampled there, tinted, over `under`.
inline uint32_t turnedPixel(const Draw& draw, int32_t u, int32_t v, uint32_t under) {
    const TurnedSource& s = draw.source;
    const int cu = u >> 16, cv = v >> 16;  // floors: arithmetic shifts
    if (s.blocks()[((cv + 1) / TurnedSource::kBlock) * s.blocksPerRow() +
                   (cu + 1) / TurnedSource::kBlock] == 0)
        return under;
    // The taps of points left of or above the image fall in its clear border.
    const uint32_t* top = s.pixels() + size_t(cv + 1) * size_t(s.pitch()) + size_t(cu + 1);
    const uint32_t* bottom = top + s.pitch();
    const uint32_t p00 = top[0], p01 = top[1], p10 = bottom[0], p11 = bottom[1];
    const uint32_t wx = uint32_t(u >> 8) & 255u, wy = uint32_t(v >> 8) & 255u;
    const uint32_t rbTop = lerpLanes(p00 & kLanes, p01 & kLanes, wx);
    const uint32_t agTop = lerpLanes((p00 >> 8) & kLanes, (p01 >> 8) & kLanes, wx);
    const uint32_t rbBottom = lerpLanes(p10 & kLanes, p11 & kLanes, wx);
    const uint32_t agBottom = lerpLanes((p10 >> 8) & kLanes, (p11 >> 8) & kLanes, wx);
    uint32_t rb = lerpLanes(rbTop, rbBottom, wy), ag = lerpLanes(agTop, agBottom, wy);
    if (draw.tinted) {
        rb = scaleLanes(rb, draw.tintRedBlue);
        ag = scaleLanes(ag, draw.tintAlphaGreen);
    }
    // Premultiplied source over target: each channel c + t * (255 - a) / 255, alpha too.
    const uint32_t inverse = 255u - (ag >> 16);
    return (rb + divideLanesBy255((under & kLanes) * inverse)) |
           (ag + divideLanesBy255(((under >> 8) & kLanes) * inverse)) << 8;
}

void drawRunPlain(const Draw& draw, int64_t u, int64_t v, int count, uint32_t* out) {
    for (int k = 0; k < count; ++k, u += draw.map.ux, v += draw.map.vx)
        out[k] = turnedPixel(draw, int32_t(u), int32_t(v), out[k]);
}

#if defined(TABBIX_TURNED_AVX2)

using V = __m256i;

/// (a * (256 - w) + b * w) / 256 rounded in each 16-bit lane (channels 0...255), as
/// lerpLanes, given `w128` = 128 w (w 0...255). That is a + ((b - a) * w + 128) / 256 rounded
/// down, as 256 a divides exactly, and the rounding multiply gives the second part:
/// ((b - a) * 128 w + 2^14) >> 15.
[[gnu::target("avx2"), gnu::always_inline]] inline V lerp(V a, V b, V w128) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w128));
}

/// x / 255 rounded in each 16-bit lane, as divideLanesBy255.
[[gnu::target("avx2"), gnu::always_inline]] inline V divide255(V x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_srli_epi16(x, 8)), 8);
}

/// A weight w (0...255, one per 32-bit lane) as 128 w in both 16-bit halves, for lerp.
[[gnu::target("avx2"), gnu::always_inline]] inline V weight128(V w) {
    return _mm256_slli_epi16(_mm256_or_si256(w, _mm256_slli_epi32(w, 16)), 7);
}

[[gnu::target("avx2"), gnu::always_inline]] inline V redBlue(V p) {
    return _mm256_and_si256(p, _mm256_set1_epi32(int(kLanes)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline V alphaGreen(V p) {
    return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(int(kLanes)));
}

/// Lanes 0-3 of `low` and 4-7 of `high`, each a 64-bit pair of pixels side by side, as eight
/// lanes of the left ones (`second` false) or of the right ones.
[[gnu::target("avx2"), gnu::always_inline]] inline V pairHalves(V low, V high, bool second) {
    const __m256 l = _mm256_castsi256_ps(low), h = _mm256_castsi256_ps(high);
    // Within each 128-bit half: two of low's, two of high's; then the quarters in order.
    const __m256 picked = second ? _mm256_shuffle_ps(l, h, _MM_SHUFFLE(3, 1, 3, 1))
                                 : _mm256_shuffle_ps(l, h, _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(picked), _MM_SHUFFLE(3, 1, 2, 0));
}

/// drawRunPlain for up to eight points of a run, with what they share.
struct EightPoints {
    const long long* pixels;
    V zero, low, one, pitch, laneIndex;
    V stepU, stepV;  // lane k's offset from lane 0
    bool tinted;
    V tintRedBlue, tintAlphaGreen;

    [[gnu::target("avx2")]] explicit EightPoints(const Draw& draw)
        : pixels(reinterpret_cast<const long long*>(draw.source.pixels())),
          zero(_mm256_setzero_si256()),
          low(_mm256_set1_epi32(255)),
          one(_mm256_set1_epi32(1)),
          pitch(_mm256_set1_epi32(draw.source.pitch())),
          laneIndex(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)),
          // The sums wrap in lanes past the run, which are unused.
          stepU(_mm256_mullo_epi32(laneIndex, _mm256_set1_epi32(int32_t(draw.map.ux)))),
          stepV(_mm256_mullo_epi32(laneIndex, _mm256_set1_epi32(int32_t(draw.map.vx)))),
          tinted(draw.tinted),
          tintRedBlue(_mm256_set1_epi32(int(draw.tintRedBlue))),
          tintAlphaGreen(_mm256_set1_epi32(int(draw.tintAlphaGreen))) {}

    /// The `n` (1...8) points from (u, v) onto out[0...n). Each row of taps is fetched as
    /// pairs side by side, four 64-bit pairs to a gather, half the gathered elements of
    /// fetching pixels one by one.
    [[gnu::target("avx2"), gnu::always_inline]] inline void draw(int32_t u, int32_t v, int n,
                                                                 uint32_t* out) const {
        const V inRun = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), laneIndex);
        const V pu = _mm256_add_epi32(_mm256_set1_epi32(u), stepU);
        const V pv = _mm256_add_epi32(_mm256_set1_epi32(v), stepV);
        // The top-left tap's place in the bordered image, and the one below it.
        const V index = _mm256_add_epi32(
            _mm256_mullo_epi32(_mm256_add_epi32(_mm256_srai_epi32(pv, 16), one), pitch),
            _mm256_add_epi32(_mm256_srai_epi32(pu, 16), one));
        const V below = _mm256_add_epi32(index, pitch);
        const V runLow = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(inRun));
        const V runHigh = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(inRun, 1));
        const V topLow =
            _mm256_mask_i32gather_epi64(zero, pixels, _mm256_castsi256_si128(index), runLow, 4);
        const V topHigh = _mm256_mask_i32gather_epi64(
            zero, pixels, _mm256_extracti128_si256(index, 1), runHigh, 4);
        const V bottomLow =
            _mm256_mask_i32gather_epi64(zero, pixels, _mm256_castsi256_si128(below), runLow, 4);
        const V bottomHigh = _mm256_mask_i32gather_epi64(
            zero, pixels, _mm256_extracti128_si256(below, 1), runHigh, 4);
        const V p00 = pairHalves(topLow, topHigh, false), p01 = pairHalves(topLow, topHigh, true);
        const V p10 = pairHalves(bottomLow, bottomHigh, false),
                p11 = pairHalves(bottomLow, bottomHigh, true);
        const V wx = weight128(_mm256_and_si256(_mm256_srli_epi32(pu, 8), low));
        const V wy = weight128(_mm256_and_si256(_mm256_srli_epi32(pv, 8), low));
        V rb = lerp(lerp(redBlue(p00), redBlue(p01), wx), lerp(redBlue(p10), redBlue(p11), wx), wy);
        V ag = lerp(lerp(alphaGreen(p00), alphaGreen(p01), wx),
                    lerp(alphaGreen(p10), alphaGreen(p11), wx), wy);
        if (tinted) {
            rb = divide255(_mm256_mullo_epi16(rb, tintRedBlue));
            ag = divide255(_mm256_mullo_epi16(ag, tintAlphaGreen));
        }
        auto* target = reinterpret_cast<V*>(out);
        const V under = n == 8 ? _mm256_loadu_si256(target)
                               : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), inRun);
        const V inverse = _mm256_sub_epi32(low, _mm256_srli_epi32(ag, 16));
        const V inverseBoth = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
        const V outRb =
            _mm256_add_epi16(rb, divide255(_mm256_mullo_epi16(redBlue(under), inverseBoth)));
        const V outAg =
            _mm256_add_epi16(ag, divide255(_mm256_mullo_epi16(alphaGreen(under), inverseBoth)));
        const V result = _mm256_or_si256(outRb, _mm256_slli_epi32(outAg, 8));
        if (n == 8)
            _mm256_storeu_si256(target, result);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out), inRun, result);
    }
};

/// The block (TurnedSource::kBlock points on a side) of each 16.16 coordinate: for points
/// inside the bordered image (u >> 16) + 1 >= 0, so an unsigned shift divides.
[[gnu::target("avx2"), gnu::always_inline]] inline V blockOf(V at) {
    static_assert(TurnedSource::kBlock == 2, "blocks are found by a shift");
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_srai_epi32(at, 16), _mm256_set1_epi32(1)), 1);
}

/// drawRunPlain eight points at a time. Runs of eight points that cross only clear blocks
/// are left out, tested eight runs at a time: the blocks of each run's first and last points
/// found in vectors, then the four block sums of each run's rectangle of blocks read one by
/// one (TurnedSource::blockSums).
[[gnu::target("avx2")]] void drawRunAvx2(const Draw& draw, int64_t u, int64_t v, int count,
                                         uint32_t* out) {
    const EightPoints eight(draw);
    const int32_t* sums = draw.source.blockSums();
    const V one = eight.one;
    const V sumsPerRow = _mm256_set1_epi32(draw.source.blockSumsPerRow());
    const V runStepU = _mm256_slli_epi32(eight.stepU, 3);
    const V runStepV = _mm256_slli_epi32(eight.stepV, 3);
    const V ux = _mm256_set1_epi32(int32_t(draw.map.ux));
    const V vx = _mm256_set1_epi32(int32_t(draw.map.vx));
    alignas(32) int32_t corner[4][8];
    for (int batch = 0; batch < count; batch += 64) {
        const V firstU =
            _mm256_add_epi32(_mm256_set1_epi32(int32_t(u + batch * draw.map.ux)), runStepU);
        const V firstV =
            _mm256_add_epi32(_mm256_set1_epi32(int32_t(v + batch * draw.map.vx)), runStepV);
        // Run j holds the points from batch + 8j on, at most eight (at least one, in the
        // lanes of runs past the end, which are not read).
        const V points = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_sub_epi32(_mm256_set1_epi32(count - batch),
                                              _mm256_slli_epi32(eight.laneIndex, 3)),
                             one),
            _mm256_set1_epi32(8));
        const V toLast = _mm256_sub_epi32(points, one);
        const V a = blockOf(firstU);
        const V b = blockOf(_mm256_add_epi32(firstU, _mm256_mullo_epi32(toLast, ux)));
        const V c = blockOf(firstV);
        const V d = blockOf(_mm256_add_epi32(firstV, _mm256_mullo_epi32(toLast, vx)));
        const V left = _mm256_min_epu32(a, b);
        const V right = _mm256_add_epi32(_mm256_max_epu32(a, b), one);
        const V above = _mm256_mullo_epi32(_mm256_min_epu32(c, d), sumsPerRow);
        const V below =
            _mm256_mullo_epi32(_mm256_add_epi32(_mm256_max_epu32(c, d), one), sumsPerRow);
        auto* corners = reinterpret_cast<V*>(corner);
        _mm256_store_si256(corners, _mm256_add_epi32(below, right));
        _mm256_store_si256(corners + 1, _mm256_add_epi32(above, right));
        _mm256_store_si256(corners + 2, _mm256_add_epi32(below, left));
        _mm256_store_si256(corners + 3, _mm256_add_epi32(above, left));
        const int runs = std::min(8, (count - batch + 7) / 8);
        for (int j = 0; j < runs; ++j) {
            const int32_t colouredBlocks =
                sums[corner[0][j]] - sums[corner[1][j]] - sums[corner[2][j]] + sums[corner[3][j]];
            if (colouredBlocks == 0)
                continue;
            const int k = batch + 8 * j;
            eight.draw(int32_t(u + k * draw.map.ux), int32_t(v + k * draw.map.vx),
                       std::min(8, count - k), out + k);
        }
    }
    _mm256_zeroupper();
}

#endif

/// Reads [from, to) in order, a word a cache line.
void touchLines(const void* from, const void* to) {
    constexpr size_t kLine = 64;
    const auto* begin = static_cast<const unsigned char*>(from);
    const auto* end = static_cast<const unsigned char*>(to);
    unsigned sum = 0;
    for (const unsigned char* p = begin; p < end; p += kLine)
        sum += *p;
    // Stored, so that the reads are not dropped as unused.
    volatile unsigned kept = sum;
    (void)kept;
}

/// Reads the image rows that `area` maps onto, and with `sums` the rows of block sums over
/// them, in order: a turned row crosses many of each, and gathers and look-ups that each
/// wait on memory cost several times more than this one pass, which the prefetcher streams
/// (the window's frames start cold, after its sleep).
void warmRowsUnder(const TurnedSource& source, const FixedMapping& map, const SDL_Rect& area,
                   bool sums) {
    int64_t lowest = INT64_MAX, highest = INT64_MIN;
    for (int64_t x : {int64_t(area.x), int64_t(area.x) + area.w}) {
        for (int64_t y : {int64_t(area.y), int64_t(area.y) + area.h}) {
            const int64_t v = map.v0 + x * map.vx + y * map.vy;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    // Bordered rows: image row r is row r + 1, and a point's taps reach the row below it.
    const int64_t first = std::max<int64_t>(0, (lowest >> 16) + 1);
    const int64_t last = std::min<int64_t>(source.height() + 1, (highest >> 16) + 2);
    if (first > last)
        return;
    const size_t pitch = size_t(source.pitch());
    touchLines(source.pixels() + size_t(first) * pitch, source.pixels() + size_t(last + 1) * pitch);
    if (!sums)
        return;
    // A run's sums are read at the block rows above and below its points' blocks.
    const size_t sumsPitch = size_t(source.blockSumsPerRow());
    const size_t sumsFirst = size_t(first / TurnedSource::kBlock);
    const size_t sumsEnd = std::min(size_t(last / TurnedSource::kBlock) + 2,
                                    size_t(source.height() / TurnedSource::kBlock) + 2);
    touchLines(source.blockSums() + sumsFirst * sumsPitch,
               source.blockSums() + sumsEnd * sumsPitch);
}

}  // namespace

TurnedSource::TurnedSource(const SDL_Surface* image, const SDL_Rect& source) {
    SDL_Rect inside{0, 0, image ? image->w : 0, image ? image->h : 0}, src;
    if (!image || image->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        !SDL_IntersectRect(&source, &inside, &src) || src.w != source.w || src.h != source.h)
        return;
    m_x = src.x;
    m_y = src.y;
    m_width = src.w;
    m_height = src.h;
    m_pixels.assign(size_t(pitch()) * size_t(m_height + 2), 0);
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* row = pixelRow(image, src.y + y) + src.x;
        uint32_t* out = &m_pixels[size_t(y + 1) * size_t(pitch()) + 1];
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            const uint32_t rb = divideLanesBy255((p & kLanes) * a);
            const uint32_t g = divideLanesBy255(((p >> 8) & 255u) * a);
            out[x] = a << 24 | rb | g << 8;
        }
    }
    m_outline = VisibleRows::of(m_pixels.data() + pitch() + 1, m_width, m_height, pitch())
                    .outline(m_width, m_height);
    // A block of points (u + 1, v + 1) in [k * kBlock, k * kBlock + kBlock) has its taps in
    // the pixels [k * kBlock - 1, k * kBlock + kBlock - 1].
    m_blocksPerRow = m_width / kBlock + 1;
    const int blockRows = m_height / kBlock + 1;
    m_blocks.assign(size_t(m_blocksPerRow) * size_t(blockRows), 0);
    for (int by = 0; by < blockRows; ++by) {
        const int y0 = std::max(0, by * kBlock - 1), y1 = std::min(m_height, by * kBlock + kBlock);
        for (int bx = 0; bx < m_blocksPerRow; ++bx) {
            const int x0 = std::max(0, bx * kBlock - 1),
                      x1 = std::min(m_width, bx * kBlock + kBlock);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y) {
                for (int x = x0; x < x1 && !any; ++x)
                    any = m_pixels[size_t(y + 1) * size_t(pitch()) + size_t(x + 1)] >> 24 != 0;
            }
            m_blocks[size_t(by) * size_t(m_blocksPerRow) + size_t(bx)] = any ? 1 : 0;
        }
    }
    const size_t sumsPerRow = size_t(m_blocksPerRow) + 1;
    m_blockSums.assign(sumsPerRow * size_t(blockRows + 1), 0);
    for (int by = 0; by < blockRows; ++by) {
        int32_t inRow = 0;
        for (int bx = 0; bx < m_blocksPerRow; ++bx) {
            inRow += m_blocks[size_t(by) * size_t(m_blocksPerRow) + size_t(bx)];
            m_blockSums[size_t(by + 1) * sumsPerRow + size_t(bx) + 1] =
                m_blockSums[size_t(by) * sumsPerRow + size_t(bx) + 1] + inRow;
        }
    }
}

namespace {

/// Takes run `i` out of `row`, keeping the others in order.
void removeRun(CoveredRows::Row& row, int i) {
    for (int k = i + 1; k < row.count; ++k) {
        row.from[k - 1] = row.from[k];
        row.to[k - 1] = row.to[k];
    }
    --row.count;
}

}  // namespace

void CoveredRows::reset(int top, int count) {
    m_top = top;
    m_rows.assign(size_t(std::max(count, 0)), Row{});
    m_empty = true;
}

void CoveredRows::add(int y, int from, int to) {
    if (y < m_top || y >= m_top + int(m_rows.size()) || from >= to)
        return;
    Row& row = m_rows[size_t(y - m_top)];
    // Runs that touch or overlap the new one join it.
    for (int i = 0; i < row.count;) {
        if (row.from[i] <= to && from <= row.to[i]) {
            from = std::min(from, row.from[i]);
            to = std::max(to, row.to[i]);
            removeRun(row, i);
        } else {
            ++i;
        }
    }
    if (row.count == kRunsPerRow) {
        int shortest = 0;
        for (int i = 1; i < row.count; ++i) {
            if (row.to[i] - row.from[i] < row.to[shortest] - row.from[shortest])
                shortest = i;
        }
        if (row.to[shortest] - row.from[shortest] >= to - from)
            return;
        removeRun(row, shortest);
    }
    // Kept in order.
    int at = row.count;
    while (at > 0 && row.from[at - 1] > from) {
        row.from[at] = row.from[at - 1];
        row.to[at] = row.to[at - 1];
        --at;
    }
    row.from[at] = from;
    row.to[at] = to;
    ++row.count;
    m_empty = false;
}

void drawTurned(const TurnedSource& source, SDL_Surface* target, const SDL_Rect& bounds,
                const ImageMapping& mapping, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                bool vectors, const CoveredRows* covered) {
    // Any 32-bit target with ARGB8888's colour layout (a window's may have no alpha).
    if (source.width() == 0 || source.height() == 0 || a == 0 || !target ||
        target->format->BytesPerPixel != 4 || target->format->Rmask != 0x00ff0000u ||
        target->format->Gmask != 0x0000ff00u || target->format->Bmask != 0x000000ffu)
        return;
    SDL_Rect clip, area;
    SDL_GetClipRect(target, &clip);
    FixedMapping map;
    if (!SDL_IntersectRect(&bounds, &clip, &area) || !toFixed(mapping, map))
        return;
    // Premultiplied: colour is scaled by the tint's alpha as well as its own factor.
    auto factor = [a](uint8_t c) { return (uint32_t(c) * a + 127) / 255; };
    const Draw draw{source, map, r != 255 || g != 255 || b != 255 || a != 255,
                    factor(r) << 16 | factor(b), uint32_t(a) << 16 | factor(g)};
    void (*run)(const Draw&, int64_t, int64_t, int, uint32_t*) = drawRunPlain;
#if defined(TABBIX_TURNED_AVX2)
    if (vectors && cpuHasAvx2())
        run = drawRunAvx2;
#else
    (void)vectors;
#endif
    // Only the eight-point path looks up the block sums.
    warmRowsUnder(source, map, area, run != drawRunPlain);
    // A point's taps are the pixels (floor(u) or floor(u) + 1, floor(v) or floor(v) + 1):
    // one may be visible only while the point lies within a pixel of the visible octagon
    // along x and y, and within two along x + y and x - y. Beyond, its samples are clear and
    // change nothing (a turned glow's bare corners, inside the area its turn sweeps).
    const VisibleOutline& o = source.outline();
    if (!o.any)
        return;
    const auto fixed = [](int pixels) { return int64_t(pixels) * kOne; };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int64_t u = map.u0 + y * map.uy, v = map.v0 + y * map.vy;
        int64_t from = area.x, to = int64_t(area.x) + area.w - 1;
        keepWhereInside(u, map.ux, fixed(o.left - 1), fixed(o.right + 1) - 1, from, to);
        keepWhereInside(v, map.vx, fixed(o.top - 1), fixed(o.bottom + 1) - 1, from, to);
        keepWhereInside(u + v, map.ux + map.vx, fixed(o.lowSum - 2), fixed(o.highSum + 2), from,
                        to);
        keepWhereInside(u - v, map.ux - map.vx, fixed(o.lowDifference - 2),
                        fixed(o.highDifference + 2), from, to);
        if (from > to)
            continue;
        uint32_t* row = pixelRow(target, y);
        // Each point is computed from its own coordinates: the pieces between covered runs
        // give the pixels the whole row would.
        const CoveredRows::Row* skip = covered ? covered->row(y) : nullptr;
        for (int i = 0; skip && i < skip->count; ++i) {
            const int64_t end = std::min<int64_t>(to + 1, skip->from[i]);
            if (end > from)
                run(draw, u + from * map.ux, v + from * map.vx, int(end - from), row + from);
            from = std::max<int64_t>(from, skip->to[i]);
        }
        if (from <= to)
            run(draw, u + from * map.ux, v + from * map.vx, int(to - from + 1), row + from);
    }
}

}  // namespace engine
