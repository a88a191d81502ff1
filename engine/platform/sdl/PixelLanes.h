// SPDX-License-Identifier: MIT
#pragma once
// Two 8-bit channels of an ARGB pixel at a time, one in each 16-bit half of a word (blue and
// red as `pixel & kLanes`, green and alpha as `(pixel >> 8) & kLanes`), for the software
// renderer's blends and mixes; and whether the CPU can run their eight-pixel forms.

#include <cstdint>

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// True when the CPU runs AVX2, asked once.
inline bool cpuHasAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

}  // namespace engine
