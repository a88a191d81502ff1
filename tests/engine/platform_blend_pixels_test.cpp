// SPDX-License-Identifier: MIT
// Blending a run of pixels gives each one source over target, rounded, whatever the run's
// length and wherever it starts (its last few pixels take another path than the rest), and
// writes nothing beyond it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/sdl/PixelLanes.h"
#include "engine/platform/sdl/SpanImage.h"

namespace {

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

/// Straight source over target, each channel divided by 255 as the renderer's lanes are:
/// the alpha channel gets a + d * (1 - a).
uint32_t sourceOver(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    auto mix = [&](uint32_t s, uint32_t d) {
        return engine::divideLanesBy255(s * a + d * (255 - a));
    };
    uint32_t out = mix(255, channel(dst, 24)) << 24;
    for (int shift : {16, 8, 0})
        out |= mix(channel(src, shift), channel(dst, shift)) << shift;
    return out;
}

TEST(BlendPixels, EachPixelOfARunOfAnyLengthAndStartIsSourceOverTargetAndNoMore) {
    uint32_t state = 7;
    auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return state >> 4;
    };
    constexpr uint32_t kUntouched = 0x12345678u;
    for (int start = 0; start < 8; ++start) {
        for (int count = 0; count <= 40; ++count) {
            // Runs of all-clear and all-opaque eights are where the blend takes shortcuts.
            std::vector<uint32_t> from(size_t(start + count + 8));
            for (size_t i = 0; i < from.size(); ++i) {
                const uint32_t kind = (i / 8 + uint32_t(count)) % 4;
                const uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : next() & 0xffu;
                from[i] = (alpha << 24) | (next() & 0xffffffu);
            }
            std::vector<uint32_t> to(from.size());
            for (uint32_t& pixel : to)
                pixel = next();
            std::vector<uint32_t> expected = to;
            for (int i = start; i < start + count; ++i)
                expected[size_t(i)] = sourceOver(from[size_t(i)], to[size_t(i)]);
            to[size_t(start + count)] = expected[size_t(start + count)] = kUntouched;

            engine::blendPixels(from.data() + start, to.data() + start, count);
            ASSERT_EQ(to, expected) << "start " << start << ", " << count << " pixels";
        }
    }
}

}  // namespace
