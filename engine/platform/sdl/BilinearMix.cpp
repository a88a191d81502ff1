// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/BilinearMix.h"

#include "engine/platform/sdl/PixelLanes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TABBIX_MIX_AVX2 1
#endif

namespace engine {

namespace {

void mixRowsScalar(const uint32_t* topLeft, const uint32_t* topRight, const uint32_t* bottomLeft,
                   const uint32_t* bottomRight, const uint32_t* wx, uint32_t wy, int from,
                   int count, uint32_t* out) {
    // The last opaque pair mixed across rows alone, and what it gave.
    uint32_t lastTop = 0, lastBottom = 0, lastMixed = 0;
    for (int k = from; k < count; ++k) {
        const uint32_t p0 = topLeft[k], p1 = topRight[k], p2 = bottomLeft[k], p3 = bottomRight[k];
        if (p0 == p1 && p2 == p3 && ((p0 & p2) >> 24) == 0xff) {
            // Opaque and the same across the column pair (a stretched middle, a flat area):
            // the column weights cancel in mixFour's sums, which leave this mix of the two
            // rows, all channels at once (no lane passes 16 bits). Runs of it repeat.
            if (p0 != lastTop || p2 != lastBottom || lastMixed == 0) {
                lastTop = p0;
                lastBottom = p2;
                lastMixed = lerpLanes(lastTop & kLanes, lastBottom & kLanes, wy) |
                            lerpLanes((lastTop >> 8) & kLanes, (lastBottom >> 8) & kLanes, wy) << 8;
            }
            out[k] = lastMixed;
            continue;
        }
        out[k] = mixFour(p0, p1, p2, p3, wx[k], wy);
    }
}

#if defined(TABBIX_MIX_AVX2)

using V = __m256i;

[[gnu::target("avx2"), gnu::always_inline]] inline V load(const void* p) {
    return _mm256_loadu_si256(static_cast<const V*>(p));
}

[[gnu::target("avx2"), gnu::always_inline]] inline V channelOf(V pixels, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(255));
}

/// Σ weight[k] · channel of pixel k, for the channel at `shift`.
[[gnu::target("avx2"), gnu::always_inline]] inline V weightedSum(const V (&pixels)[4],
                                                                 const V (&weights)[4], int shift) {
    V sum = _mm256_mullo_epi32(weights[0], channelOf(pixels[0], shift));
    for (int k = 1; k < 4; ++k)
        sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(weights[k], channelOf(pixels[k], shift)));
    return sum;
}

/// numerators / divisors rounded down and kept to 255, lane by lane, as divide() does.
[[gnu::target("avx2"), gnu::always_inline]] inline V divideLanes(V numerators, __m256d inverseLow,
                                                                 __m256d inverseHigh) {
    const __m256d low =
        _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(numerators)), inverseLow);
    const __m256d high =
        _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(numerators, 1)), inverseHigh);
    const V quotient = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm256_cvttpd_epi32(low)),
                                               _mm256_cvttpd_epi32(high), 1);
    return _mm256_min_epu32(quotient, _mm256_set1_epi32(255));
}

/// mixFour on eight pixels at a time, the same sums lane by lane: the opaque formula where
/// all four taps are opaque, else the alpha-weighted one (which gives 0 where they are all
/// transparent, as mixFour's shortcut does; its other shortcut is the opaque formula's own
/// result).
[[gnu::target("avx2"), gnu::always_inline]] inline V mixEight(const V (&pixels)[4], V wx, V wy) {
    const V zero = _mm256_setzero_si256();
    const V all = _mm256_and_si256(_mm256_and_si256(pixels[0], pixels[1]),
                                   _mm256_and_si256(pixels[2], pixels[3]));
    const V any = _mm256_or_si256(_mm256_or_si256(pixels[0], pixels[1]),
                                  _mm256_or_si256(pixels[2], pixels[3]));
    const V noAlpha = _mm256_cmpeq_epi32(_mm256_srli_epi32(any, 24), zero);
    const int noAlphaBits = _mm256_movemask_epi8(noAlpha);
    if (noAlphaBits == -1)
        return zero;
    const V opaque = _mm256_cmpeq_epi32(_mm256_srli_epi32(all, 24), _mm256_set1_epi32(255));
    const int opaqueBits = _mm256_movemask_epi8(opaque);
    const V full = _mm256_set1_epi32(256);
    const V wxInverse = _mm256_sub_epi32(full, wx), wyInverse = _mm256_sub_epi32(full, wy);
    const V weights[4] = {_mm256_mullo_epi32(wxInverse, wyInverse),
                          _mm256_mullo_epi32(wx, wyInverse), _mm256_mullo_epi32(wxInverse, wy),
                          _mm256_mullo_epi32(wx, wy)};
    V opaqueMix = zero, translucentMix = zero;
    if (opaqueBits != 0) {
        const V half = _mm256_set1_epi32(32768);
        const V red =
            _mm256_srli_epi32(_mm256_add_epi32(weightedSum(pixels, weights, 16), half), 16);
        const V green =
            _mm256_srli_epi32(_mm256_add_epi32(weightedSum(pixels, weights, 8), half), 16);
        const V blue =
            _mm256_srli_epi32(_mm256_add_epi32(weightedSum(pixels, weights, 0), half), 16);
        opaqueMix = _mm256_or_si256(
            _mm256_or_si256(_mm256_set1_epi32(int(0xff000000u)), _mm256_slli_epi32(red, 16)),
            _mm256_or_si256(_mm256_slli_epi32(green, 8), blue));
        if (opaqueBits == -1)
            return opaqueMix;
    }
    V alphaWeights[4];
    V alpha = zero;
    for (int j = 0; j < 4; ++j) {
        const V aw = _mm256_mullo_epi32(_mm256_srli_epi32(pixels[j], 24), weights[j]);
        alpha = _mm256_add_epi32(alpha, aw);
        alphaWeights[j] = _mm256_srli_epi32(aw, 8);
    }
    // Lanes of no alpha divide by 1 here and are cleared below.
    const V scaled = _mm256_max_epi32(_mm256_srli_epi32(alpha, 8), _mm256_set1_epi32(1));
    const V half = _mm256_srli_epi32(scaled, 1);
    const __m256d lift = _mm256_set1_pd(1.0 + 0x1p-36);
    const __m256d inverseLow =
        _mm256_div_pd(lift, _mm256_cvtepi32_pd(_mm256_castsi256_si128(scaled)));
    const __m256d inverseHigh =
        _mm256_div_pd(lift, _mm256_cvtepi32_pd(_mm256_extracti128_si256(scaled, 1)));
    const V red = divideLanes(_mm256_add_epi32(weightedSum(pixels, alphaWeights, 16), half),
                              inverseLow, inverseHigh);
    const V green = divideLanes(_mm256_add_epi32(weightedSum(pixels, alphaWeights, 8), half),
                                inverseLow, inverseHigh);
    const V blue = divideLanes(_mm256_add_epi32(weightedSum(pixels, alphaWeights, 0), half),
                               inverseLow, inverseHigh);
    const V alphaOut = _mm256_srli_epi32(_mm256_add_epi32(alpha, _mm256_set1_epi32(32768)), 16);
    translucentMix = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(alphaOut, 24), _mm256_slli_epi32(red, 16)),
        _mm256_or_si256(_mm256_slli_epi32(green, 8), blue));
    // Below half a step of alpha: nothing (alpha stays below 2^31: a signed compare).
    translucentMix =
        _mm256_and_si256(translucentMix, _mm256_cmpgt_epi32(alpha, _mm256_set1_epi32(255)));
    return _mm256_blendv_epi8(translucentMix, opaqueMix, opaque);
}

/// top · topWeight + bottom · bottomWeight, rounded and shifted down, in 16-bit lanes of a
/// channel each (the weights sum to 256, so no lane passes 16 bits).
[[gnu::target("avx2"), gnu::always_inline]] inline V mixRowPair(V top, V topWeight, V bottomWeight,
                                                                V bottom) {
    const V sum = _mm256_add_epi16(_mm256_mullo_epi16(top, topWeight),
                                   _mm256_mullo_epi16(bottom, bottomWeight));
    return _mm256_and_si256(_mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8),
                            _mm256_set1_epi32(0x00ff00ff));
}

[[gnu::target("avx2")]] void mixRowsAvx2(const uint32_t* topLeft, const uint32_t* topRight,
                                         const uint32_t* bottomLeft, const uint32_t* bottomRight,
                                         const uint32_t* wx, uint32_t wy, int count,
                                         uint32_t* out) {
    const V wyLanes = _mm256_set1_epi32(int(wy));
    const V wyPairs = _mm256_set1_epi16(short(wy));
    const V wyInversePairs = _mm256_set1_epi16(short(256 - wy));
    const V evenBytes = _mm256_set1_epi32(0x00ff00ff);
    const V opaqueAlpha = _mm256_set1_epi32(int(0xff000000u));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const V pixels[4] = {load(topLeft + k), load(topRight + k), load(bottomLeft + k),
                             load(bottomRight + k)};
        // Opaque and the same across each column pair (a stretched middle, a flat area): the
        // column weights cancel, leaving a mix of the two rows in 16-bit lanes, as
        // mixRowsScalar's shortcut computes it.
        const V same = _mm256_and_si256(_mm256_cmpeq_epi32(pixels[0], pixels[1]),
                                        _mm256_cmpeq_epi32(pixels[2], pixels[3]));
        const V opaque = _mm256_cmpeq_epi32(
            _mm256_and_si256(_mm256_and_si256(pixels[0], pixels[2]), opaqueAlpha), opaqueAlpha);
        if (_mm256_movemask_epi8(_mm256_and_si256(same, opaque)) == -1) {
            const V rb = mixRowPair(_mm256_and_si256(pixels[0], evenBytes), wyInversePairs, wyPairs,
                                    _mm256_and_si256(pixels[2], evenBytes));
            const V ag = mixRowPair(_mm256_and_si256(_mm256_srli_epi32(pixels[0], 8), evenBytes),
                                    wyInversePairs, wyPairs,
                                    _mm256_and_si256(_mm256_srli_epi32(pixels[2], 8), evenBytes));
            _mm256_storeu_si256(reinterpret_cast<V*>(out + k),
                                _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8)));
            continue;
        }
        _mm256_storeu_si256(reinterpret_cast<V*>(out + k), mixEight(pixels, load(wx + k), wyLanes));
    }
    // Leave the vector unit's upper halves clean: SSE code after dirty ones runs slowly.
    _mm256_zeroupper();
    mixRowsScalar(topLeft, topRight, bottomLeft, bottomRight, wx, wy, k, count, out);
}

#endif

}  // namespace

void mixRows(const uint32_t* topLeft, const uint32_t* topRight, const uint32_t* bottomLeft,
             const uint32_t* bottomRight, const uint32_t* wx, uint32_t wy, int count,
             uint32_t* out) {
#if defined(TABBIX_MIX_AVX2)
    if (cpuHasAvx2()) {
        mixRowsAvx2(topLeft, topRight, bottomLeft, bottomRight, wx, wy, count, out);
        return;
    }
#endif
    mixRowsScalar(topLeft, topRight, bottomLeft, bottomRight, wx, wy, 0, count, out);
}

}  // namespace engine
