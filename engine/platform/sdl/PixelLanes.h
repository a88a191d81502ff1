// SPDX-License-Identifier: MIT
#pragma once
// Two 8-bit channels of an ARGB pixel at a time, one in each 16-bit half of a word (blue and
// red as `pixel & kLanes`, green and alpha as `(pixel >> 8) & kLanes`), for the software
// renderer's blends and mixes; whether a row is one colour; and whether the CPU can run
// their eight-pixel forms.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

constexpr uint32_t kLanes = 0x00ff00ffu;

/// x / 255 rounded, for 0 <= x <= 255 * 255, in each 16-bit half.
inline uint32_t divideLanesBy255(uint32_t x) {
    return ((x + 0x00800080u + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

/// (a * (256 - w) + b * w) / 256 rounded, in each half (channels at most 255, w 0...256).
inline uint32_t lerpLanes(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w + 0x00800080u) >> 8) & kLanes;
}

/// Whether the `count` pixels from `row` are one opaque colour (a stretched middle's row).
inline bool isOneOpaqueRow(const uint32_t* row, int count) {
    if (count <= 0 || (row[0] >> 24) != 0xffu)
        return false;
    int x = 1;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi32(int(row[0]));
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, first)) != 0xffff)
            return false;
    }
#endif
    for (; x < count; ++x) {
        if (row[x] != row[0])
            return false;
    }
    return true;
}

/// Sets the `count` pixels from `row` to `pixel`, four to a store where it can (the loop
/// std::fill becomes stores one pixel at a time).
inline void fillRow(uint32_t* row, int count, uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(pixel));
    for (; x + 8 <= count; x += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), four);
    }
    if (x + 4 <= count) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        x += 4;
    }
#endif
    for (; x < count; ++x)
        row[x] = pixel;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// True when the CPU runs AVX2, asked once.
inline bool cpuHasAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

}  // namespace engine
