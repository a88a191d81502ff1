// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/TurnedDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TABBIX_TURNED_AVX2 1
#endif

namespace engine {

namespace {

// Two channels of a pixel, each in its own 16-bit half: blue and red, or green and alpha.
constexpr uint32_t kLanes = 0x00ff00ffu;
constexpr int64_t kOne = 65536;  // 1.0 in 16.16

/// x / 255 rounded, in both 16-bit halves at once (each at most 255 * 255).
inline uint32_t divideLanesBy255(uint32_t x) {
    return ((x + 0x00800080u + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

/// (a * (256 - w) + b * w) / 256 rounded, in both halves (channels at most 255, w 0...255).
inline uint32_t lerpLanes(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w + 0x00800080u) >> 8) & kLanes;
}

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
    auto at = [&s](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= s.width() || y >= s.height())
            return 0;
        return s.pixels()[size_t(y) * size_t(s.width()) + size_t(x)];
    };
    const uint32_t p00 = at(cu, cv), p01 = at(cu + 1, cv), p10 = at(cu, cv + 1),
                   p11 = at(cu + 1, cv + 1);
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

/// (a * (256 - w) + b * w) / 256 rounded in each 16-bit lane, as lerpLanes.
[[gnu::target("avx2"), gnu::always_inline]] inline V lerp(V a, V b, V inverse, V w) {
    const V sum = _mm256_add_epi16(_mm256_mullo_epi16(a, inverse), _mm256_mullo_epi16(b, w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

/// x / 255 rounded in each 16-bit lane, as divideLanesBy255.
[[gnu::target("avx2"), gnu::always_inline]] inline V divide255(V x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_srli_epi16(x, 8)), 8);
}

/// A weight w (0...255, one per 32-bit lane) as (256 - w, w), each in both 16-bit halves.
[[gnu::target("avx2"), gnu::always_inline]] inline void weights(V w, V& inverse, V& both) {
    both = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), both);
}

[[gnu::target("avx2"), gnu::always_inline]] inline V redBlue(V p) {
    return _mm256_and_si256(p, _mm256_set1_epi32(int(kLanes)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline V alphaGreen(V p) {
    return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(int(kLanes)));
}

/// drawRunPlain eight pixels at a time.
[[gnu::target("avx2")]] void drawRunAvx2(const Draw& draw, int64_t u, int64_t v, int count,
                                         uint32_t* out) {
    const TurnedSource& s = draw.source;
    const auto* blocks = reinterpret_cast<const int*>(s.blocks());
    const auto* pixels = reinterpret_cast<const int*>(s.pixels());
    const V zero = _mm256_setzero_si256();
    const V low = _mm256_set1_epi32(255);
    const V one = _mm256_set1_epi32(1);
    const V minusOne = _mm256_set1_epi32(-1);
    const V width = _mm256_set1_epi32(s.width());
    const V lastColumn = _mm256_set1_epi32(s.width() - 1);
    const V lastRow = _mm256_set1_epi32(s.height() - 1);
    const V blocksPerRow = _mm256_set1_epi32(s.blocksPerRow());
    const V laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k's offset from lane 0; the sums wrap in lanes past the run, which are unused.
    const V stepU = _mm256_mullo_epi32(laneIndex, _mm256_set1_epi32(int32_t(draw.map.ux)));
    const V stepV = _mm256_mullo_epi32(laneIndex, _mm256_set1_epi32(int32_t(draw.map.vx)));
    const V tintRedBlue = _mm256_set1_epi32(int(draw.tintRedBlue));
    const V tintAlphaGreen = _mm256_set1_epi32(int(draw.tintAlphaGreen));
    constexpr int kShift = 3;  // log2 of TurnedSource::kBlock
    static_assert(TurnedSource::kBlock == 1 << kShift, "blocks are found by shifting");
    for (int k = 0; k < count; k += 8, u += 8 * draw.map.ux, v += 8 * draw.map.vx) {
        const int n = std::min(8, count - k);
        const V inRun = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), laneIndex);
        const V pu = _mm256_add_epi32(_mm256_set1_epi32(int32_t(u)), stepU);
        const V pv = _mm256_add_epi32(_mm256_set1_epi32(int32_t(v)), stepV);
        const V cu = _mm256_srai_epi32(pu, 16), cv = _mm256_srai_epi32(pv, 16);
        const V block = _mm256_add_epi32(
            _mm256_mullo_epi32(_mm256_srai_epi32(_mm256_add_epi32(cv, one), kShift), blocksPerRow),
            _mm256_srai_epi32(_mm256_add_epi32(cu, one), kShift));
        const V filled = _mm256_mask_i32gather_epi32(zero, blocks, block, inRun, 4);
        const V active = _mm256_andnot_si256(_mm256_cmpeq_epi32(filled, zero), inRun);
        if (_mm256_movemask_epi8(active) == 0)
            continue;
        const V leftIn = _mm256_and_si256(active, _mm256_cmpgt_epi32(cu, minusOne));
        const V rightIn = _mm256_and_si256(active, _mm256_cmpgt_epi32(lastColumn, cu));
        const V topIn = _mm256_cmpgt_epi32(cv, minusOne);
        const V bottomIn = _mm256_cmpgt_epi32(lastRow, cv);
        const V index = _mm256_add_epi32(_mm256_mullo_epi32(cv, width), cu);
        const V below = _mm256_add_epi32(index, width);
        const V p00 =
            _mm256_mask_i32gather_epi32(zero, pixels, index, _mm256_and_si256(leftIn, topIn), 4);
        const V p01 = _mm256_mask_i32gather_epi32(zero, pixels, _mm256_add_epi32(index, one),
                                                  _mm256_and_si256(rightIn, topIn), 4);
        const V p10 =
            _mm256_mask_i32gather_epi32(zero, pixels, below, _mm256_and_si256(leftIn, bottomIn), 4);
        const V p11 = _mm256_mask_i32gather_epi32(zero, pixels, _mm256_add_epi32(below, one),
                                                  _mm256_and_si256(rightIn, bottomIn), 4);
        V wxInverse, wx, wyInverse, wy;
        weights(_mm256_and_si256(_mm256_srli_epi32(pu, 8), low), wxInverse, wx);
        weights(_mm256_and_si256(_mm256_srli_epi32(pv, 8), low), wyInverse, wy);
        V rb = lerp(lerp(redBlue(p00), redBlue(p01), wxInverse, wx),
                    lerp(redBlue(p10), redBlue(p11), wxInverse, wx), wyInverse, wy);
        V ag = lerp(lerp(alphaGreen(p00), alphaGreen(p01), wxInverse, wx),
                    lerp(alphaGreen(p10), alphaGreen(p11), wxInverse, wx), wyInverse, wy);
        if (draw.tinted) {
            rb = divide255(_mm256_mullo_epi16(rb, tintRedBlue));
            ag = divide255(_mm256_mullo_epi16(ag, tintAlphaGreen));
        }
        auto* target = reinterpret_cast<V*>(out + k);
        const V under = n == 8
                            ? _mm256_loadu_si256(target)
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(out + k), inRun);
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
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + k), inRun, result);
    }
    _mm256_zeroupper();
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

#endif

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
    m_pixels.resize(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                              size_t(src.y + y) * size_t(image->pitch)) +
            src.x;
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            const uint32_t rb = divideLanesBy255((p & kLanes) * a);
            const uint32_t g = divideLanesBy255(((p >> 8) & 255u) * a);
            m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = a << 24 | rb | g << 8;
        }
    }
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
                    any = m_pixels[size_t(y) * size_t(m_width) + size_t(x)] >> 24 != 0;
            }
            m_blocks[size_t(by) * size_t(m_blocksPerRow) + size_t(bx)] = any ? 1 : 0;
        }
    }
}

void drawTurned(const TurnedSource& source, SDL_Surface* target, const SDL_Rect& bounds,
                const ImageMapping& mapping, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                bool vectors) {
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
    if (vectors && haveAvx2())
        run = drawRunAvx2;
#else
    (void)vectors;
#endif
    // A point has a tap inside the image while it lies within one pixel of it.
    const int64_t lastU = int64_t(source.width()) * kOne - 1;
    const int64_t lastV = int64_t(source.height()) * kOne - 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int64_t u = map.u0 + y * map.uy, v = map.v0 + y * map.vy;
        int64_t from = area.x, to = int64_t(area.x) + area.w - 1;
        keepWhereInside(u, map.ux, -kOne, lastU, from, to);
        keepWhereInside(v, map.vx, -kOne, lastV, from, to);
        if (from > to)
            continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                size_t(y) * size_t(target->pitch));
        run(draw, u + from * map.ux, v + from * map.vx, int(to - from + 1), row + from);
    }
}

}  // namespace engine
