// SPDX-License-Identifier: MIT
// Turned images drawn by the software path's own sampling: the vector loop gives the plain
// loop's bytes, an area drawn alone gives the pixels of the same draw whole, and skipping the
// image's clear blocks, or the clear space around its visible outline, never drops a
// coloured tap.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/platform/sdl/TurnedDraw.h"

namespace {

using engine::ImageMapping;
using engine::TurnedSource;

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    uint32_t& at(int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    void fill(uint32_t pixel) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                at(x, y) = pixel;
    }
    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(at(x, y));
        return out;
    }
};

/// The target point (x, y) maps to the image point turned by `degrees` about the target's
/// (cx, cy), shrunk by `scale`, with the image's centre there.
ImageMapping turnedAbout(float degrees, float scale, float cx, float cy, int w, int h) {
    const float c = std::cos(degrees * 3.14159265f / 180.f) / scale;
    const float s = std::sin(degrees * 3.14159265f / 180.f) / scale;
    return {0.5f * float(w) - c * cx - s * cy, c, s, 0.5f * float(h) + s * cx - c * cy, -s, c};
}

TEST(TurnedDraw, VectorsMatchThePlainLoopAndAreasMatchTheWholeDraw) {
    std::mt19937 random(7);
    Surface image(37, 29);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 37; ++x) {
            // Clear blocks, opaque and translucent pixels side by side.
            const uint32_t alpha = (x / 9 + y / 9) % 3 == 0 ? 0u
                                   : random() % 2           ? 255u
                                                            : random() % 256;
            image.at(x, y) = alpha << 24 | (random() & 0xffffffu);
        }
    }
    const TurnedSource source(image.s, SDL_Rect{0, 0, 37, 29});
    struct Case {
        float degrees, scale;
        uint8_t r, g, b, a;
    };
    const Case cases[] = {{3.f, 1.f, 255, 255, 255, 255},
                          {30.f, 2.5f, 255, 255, 255, 255},
                          {-75.f, 0.6f, 200, 90, 255, 255},
                          {180.f, 1.3f, 255, 255, 255, 128},
                          {47.f, 3.f, 10, 250, 120, 40}};
    for (const Case& c : cases) {
        const ImageMapping mapping = turnedAbout(c.degrees, c.scale, 60.3f, 50.7f, 37, 29);
        const SDL_Rect bounds{0, 0, 121, 101};
        Surface plain(121, 101), vectors(121, 101), areas(121, 101);
        for (Surface* target : {&plain, &vectors, &areas})
            target->fill(0xff336699u);
        engine::drawTurned(source, plain.s, bounds, mapping, c.r, c.g, c.b, c.a, false);
        engine::drawTurned(source, vectors.s, bounds, mapping, c.r, c.g, c.b, c.a);
        // The same draw in four areas that split it at odd places.
        for (const SDL_Rect& clip : {SDL_Rect{0, 0, 53, 37}, SDL_Rect{53, 0, 68, 37},
                                     SDL_Rect{0, 37, 61, 64}, SDL_Rect{61, 37, 60, 64}}) {
            SDL_SetClipRect(areas.s, &clip);
            engine::drawTurned(source, areas.s, bounds, mapping, c.r, c.g, c.b, c.a);
        }
        EXPECT_EQ(plain.pixels(), vectors.pixels()) << c.degrees << " degrees";
        EXPECT_EQ(plain.pixels(), areas.pixels()) << c.degrees << " degrees";
        EXPECT_NE(plain.pixels(), std::vector<uint32_t>(121 * 101, 0xff336699u));
    }
}

TEST(TurnedDraw, ADotDrawsAlikeWhereverItLiesAgainstTheClearBlocks) {
    // Four times larger and not turned, a dot one pixel further right lands exactly four
    // target pixels further right: every dot must leave the same pattern around it.
    constexpr int kSize = 33, kScale = 4, kTarget = kSize * kScale + 16;
    auto patternOf = [](int dotX, int dotY) {
        Surface image(kSize, kSize), target(kTarget, kTarget);
        image.fill(0);
        image.at(dotX, dotY) = 0xffffffffu;
        target.fill(0xff000000u);
        const TurnedSource source(image.s, SDL_Rect{0, 0, kSize, kSize});
        const float k = 1.f / kScale;
        // Target pixel x's centre x + 0.5 is image point (x + 0.5 - 8) / 4 from its corner.
        const ImageMapping mapping{-8.f * k, k, 0.f, -8.f * k, 0.f, k};
        engine::drawTurned(source, target.s, SDL_Rect{0, 0, kTarget, kTarget}, mapping, 255, 255,
                           255, 255);
        std::vector<uint32_t> around;
        for (int y = -6; y < 10; ++y)
            for (int x = -6; x < 10; ++x)
                around.push_back(target.at(8 + dotX * kScale + x, 8 + dotY * kScale + y));
        return around;
    };
    const std::vector<uint32_t> inside = patternOf(3, 3);
    EXPECT_NE(inside, std::vector<uint32_t>(inside.size(), 0xff000000u));
    for (auto [x, y] :
         {std::pair{7, 7}, {8, 8}, {7, 8}, {15, 16}, {0, 0}, {32, 32}, {0, 31}, {32, 5}})
        EXPECT_EQ(inside, patternOf(x, y)) << "a dot at " << x << "," << y;
}

TEST(TurnedDraw, ABlobDrawsAsItWouldInAnImageVisibleToItsCorners) {
    // A diamond of colour amid a clear image is sampled only near its outline. The same
    // image with a faint pixel in each corner (visible everywhere, so nothing is left out)
    // must give the same pixels wherever a target point lies away from those corners.
    constexpr int kSize = 40;
    std::mt19937 random(11);
    Surface blob(kSize, kSize), marked(kSize, kSize);
    blob.fill(0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (std::abs(x - 19) + std::abs(y - 21) > 9)
                continue;
            const uint32_t alpha = random() % 2 ? 255u : 1 + random() % 254;
            blob.at(x, y) = alpha << 24 | (random() & 0xffffffu);
        }
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            marked.at(x, y) = blob.at(x, y);
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        marked.at(x, y) = 0x01ffffffu;
    const TurnedSource blobSource(blob.s, SDL_Rect{0, 0, kSize, kSize});
    const TurnedSource markedSource(marked.s, SDL_Rect{0, 0, kSize, kSize});
    for (float degrees : {7.f, 45.f, 133.f, 250.f}) {
        for (float scale : {0.7f, 1.9f}) {
            const ImageMapping m = turnedAbout(degrees, scale, 50.2f, 49.6f, kSize, kSize);
            Surface plain(100, 100), full(100, 100);
            plain.fill(0xff336699u);
            full.fill(0xff336699u);
            engine::drawTurned(blobSource, plain.s, SDL_Rect{0, 0, 100, 100}, m, 255, 255, 255,
                               255);
            engine::drawTurned(markedSource, full.s, SDL_Rect{0, 0, 100, 100}, m, 255, 255, 255,
                               255);
            int drawn = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const float u = m.u0 + (x + 0.5f) * m.uPerX + (y + 0.5f) * m.uPerY;
                    const float v = m.v0 + (x + 0.5f) * m.vPerX + (y + 0.5f) * m.vPerY;
                    const auto near = [](float at, float to) { return std::fabs(at - to) < 3.f; };
                    const bool byACorner = (near(u, 0.5f) || near(u, kSize - 0.5f)) &&
                                           (near(v, 0.5f) || near(v, kSize - 0.5f));
                    if (!byACorner) {
                        ASSERT_EQ(plain.at(x, y), full.at(x, y))
                            << degrees << " degrees, scale " << scale << ", pixel " << x << ","
                            << y;
                    }
                    drawn += plain.at(x, y) != 0xff336699u;
                }
            }
            EXPECT_GT(drawn, 0) << degrees << " degrees, scale " << scale;
        }
    }
}

TEST(TurnedDraw, ARectangleOutsideItsImageDrawsNothing) {
    Surface image(8, 8), target(16, 16);
    image.fill(0xffffffffu);
    target.fill(0xff000000u);
    const TurnedSource source(image.s, SDL_Rect{4, 4, 8, 8});
    engine::drawTurned(source, target.s, SDL_Rect{0, 0, 16, 16}, turnedAbout(10.f, 1.f, 8, 8, 8, 8),
                       255, 255, 255, 255);
    EXPECT_EQ(target.pixels(), std::vector<uint32_t>(256, 0xff000000u));
}

}  // namespace
