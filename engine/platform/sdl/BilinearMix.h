// SPDX-License-Identifier: MIT
#pragma once
// The bilinear mix of four straight ARGB pixels, of the software renderer's scaled path: one pixel
// at a time, and many at once (eight to a vector where the CPU has AVX2), both giving the same
// bytes.

#include <algorithm>
#include <cstdint>

namespace engine {

namespace bilinear {

/// 1 / divisor, a hair above, for divide(): the three channels of a pixel share a divisor,
/// and one division in floating point is cheaper than three integer ones.
inline double inverseForDivision(uint32_t divisor) {
    return (1.0 + 0x1p-36) / double(divisor);
}

/// numerator / divisor rounded down, exactly, for numerator < 2^25 and 1 <= divisor <= 65280,
/// given inverseForDivision(divisor). The hair above 1 / divisor lifts a whole quotient that
/// rounding would leave just below its integer (2^-36 relative outweighs two roundings of
/// 2^-53), yet stays below the next one: the quotient's fraction is at least 1 / divisor
/// from it, more than the lift of at most 2^-11 / divisor.
inline uint32_t divide(uint32_t numerator, double inverse) {
    return uint32_t(double(numerator) * inverse);
}

/// Red and blue of a pixel in the two halves of a 64-bit word, far enough apart that sums of
/// products of them with 16-bit weights never carry from one into the other.
inline uint64_t redBlue(uint32_t pixel) {
    return uint64_t(pixel & 0xff0000u) << 16 | (pixel & 0xffu);
}

inline uint32_t green(uint32_t pixel) {
    return (pixel >> 8) & 0xffu;
}

}  // namespace bilinear

/// Four straight ARGB pixels (top left, top right, bottom left, bottom right) mixed
/// bilinearly by the weights wx and wy (0...256) of the right and bottom ones. Colour is
/// weighted by alpha, so the transparent pixels around a shape lend it no dark fringe.
/// Written with scalars, red and blue together: arrays here get packed into vectors through
/// memory, which stalls on every pixel.
[[gnu::always_inline]] inline uint32_t mixFour(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                                               uint32_t wx, uint32_t wy) {
    using namespace bilinear;
    const uint32_t allAlpha = p0 & p1 & p2 & p3;
    const uint32_t anyAlpha = p0 | p1 | p2 | p3;
    // Shortcuts that give exactly what the sums below give: nothing around, or one
    // opaque colour all round (flat areas of a button, a pulse's many frames).
    if ((anyAlpha >> 24) == 0)
        return 0;
    const bool opaque = (allAlpha >> 24) == 0xff;
    if (opaque && p0 == p1 && p0 == p2 && p0 == p3)
        return p0;
    // Weights that sum to 65536.
    const uint32_t w0 = (256 - wx) * (256 - wy), w1 = wx * (256 - wy), w2 = (256 - wx) * wy,
                   w3 = wx * wy;
    if (opaque) {
        // Opaque all round (most of a sprite): plain interpolation, no division.
        const uint64_t rb = 0x0000800000008000u + w0 * redBlue(p0) + w1 * redBlue(p1) +
                            w2 * redBlue(p2) + w3 * redBlue(p3);
        const uint32_t g =
            32768 + w0 * green(p0) + w1 * green(p1) + w2 * green(p2) + w3 * green(p3);
        return 0xff000000u | uint32_t(rb >> 48) << 16 | (g >> 16) << 8 |
               (uint32_t(rb >> 16) & 0xffu);
    }
    // Colour weighted by alpha; alpha weights carry 8 bits less so that the sums stay
    // inside 32 bits.
    const uint32_t a0 = (p0 >> 24) * w0, a1 = (p1 >> 24) * w1, a2 = (p2 >> 24) * w2,
                   a3 = (p3 >> 24) * w3;
    const uint32_t alpha = a0 + a1 + a2 + a3;
    if (alpha < 256)  // below half a step of alpha: nothing to draw
        return 0;
    const uint32_t s0 = a0 >> 8, s1 = a1 >> 8, s2 = a2 >> 8, s3 = a3 >> 8;
    const uint64_t rb = s0 * redBlue(p0) + s1 * redBlue(p1) + s2 * redBlue(p2) + s3 * redBlue(p3);
    const uint32_t g = s0 * green(p0) + s1 * green(p1) + s2 * green(p2) + s3 * green(p3);
    const uint32_t scaled = alpha >> 8, half = scaled / 2;
    const double inverse = inverseForDivision(scaled);
    return ((alpha + 32768) >> 16) << 24 |
           std::min(255u, divide(uint32_t(rb >> 32) + half, inverse)) << 16 |
           std::min(255u, divide(g + half, inverse)) << 8 |
           std::min(255u, divide(uint32_t(rb) + half, inverse));
}

/// A destination row of a scaled image from its taps spread out per destination pixel:
/// out[k] = mixFour(topLeft[k], topRight[k], bottomLeft[k], bottomRight[k], wx[k], wy) for
/// k < count.
void mixRows(const uint32_t* topLeft, const uint32_t* topRight, const uint32_t* bottomLeft,
             const uint32_t* bottomRight, const uint32_t* wx, uint32_t wy, int count,
             uint32_t* out);

}  // namespace engine
