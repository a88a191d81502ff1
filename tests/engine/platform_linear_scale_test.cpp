// SPDX-License-Identifier: MIT
// Bilinear rows of a scaled image do not depend on how they are asked for: a row gives the
// same pixels sampled whole or in pieces, in order or not, for pictures enlarged, shrunk and
// stretched one way, with opaque, translucent and transparent pixels and flat stretches
// (where the sampler takes shortcuts and spreads rows out once). Drawing only where an
// image's rows are visible changes no pixel.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/sdl/BilinearMix.h"
#include "engine/platform/sdl/LinearScale.h"
#include "engine/platform/sdl/PixelLanes.h"
#include "engine/platform/sdl/SpanImage.h"
#include "engine/render/VisibleOutline.h"

namespace {

/// A `width` x `height` ARGB picture of the pixels `paint(x, y, next)` gives, row by row,
/// `next` drawing from a fixed stream of random numbers that starts from `seed`.
template <typename Paint>
SDL_Surface* paintedPicture(int width, int height, uint32_t seed, Paint paint) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t state = seed;
    auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                                y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            row[x] = paint(x, y, next);
    }
    return picture;
}

/// A 37 x 23 picture: a flat opaque band across the middle rows, the rest a fixed mix of
/// transparent, translucent and opaque pixels.
SDL_Surface* makePicture() {
    return paintedPicture(37, 23, 12345, [](int x, int y, auto& next) {
        const uint32_t colour = next() & 0xffffffu;
        const uint32_t kind = next() % 4;
        if (y >= 8 && y < 14 && x > 5 && x < 30)
            return 0xff000000u | (0x030201u * uint32_t(y));
        return kind == 0   ? colour
               : kind == 1 ? 0xff000000u | colour
                           : uint32_t(1 + next() % 254) << 24 | colour;
    });
}

struct Size {
    int width;
    int height;
};

TEST(LinearScaleTest, ARowIsTheSameWholeOrInPiecesInAnyOrder) {
    SDL_Surface* picture = makePicture();
    ASSERT_NE(picture, nullptr);
    const SDL_Rect source{0, 0, picture->w, picture->h};
    for (Size size : {Size{101, 67}, Size{19, 11}, Size{37, 70}, Size{90, 23}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        // Every row whole, top to bottom, from a sampler of its own.
        std::vector<std::vector<uint32_t>> rows;
        {
            const engine::LinearScale inOrder(picture, source, size.width, size.height);
            for (int y = 0; y < size.height; ++y) {
                rows.emplace_back(size_t(size.width));
                inOrder.sampleRow(y, 0, size.width, rows.back().data());
            }
        }
        // Then rows and pieces of rows in a scrambled order, from one sampler.
        const engine::LinearScale scale(picture, source, size.width, size.height);
        std::vector<uint32_t> piece(size_t(size.width));
        uint32_t state = 99;
        auto next = [&state](int below) {
            state = state * 1103515245u + 12345u;
            return int((state >> 8) % uint32_t(below));
        };
        for (int k = 0; k < 8 * size.height; ++k) {
            const int y = next(size.height);
            int x0 = 0, x1 = size.width;
            if (k % 2) {
                x0 = next(size.width);
                x1 = x0 + 1 + next(size.width - x0);
            }
            scale.sampleRow(y, x0, x1, piece.data());
            const std::vector<uint32_t> expected(rows[size_t(y)].begin() + x0,
                                                 rows[size_t(y)].begin() + x1);
            EXPECT_EQ(std::vector<uint32_t>(piece.begin(), piece.begin() + (x1 - x0)), expected)
                << "row " << y << ", pixels " << x0 << " to " << x1;
        }
    }
    SDL_FreeSurface(picture);
}

TEST(LinearScaleTest, RowsOfOneOpaqueColourGiveWhatMixingEachPixelGives) {
    // Rows of one colour each (opaque, the last one translucent), and the same picture with
    // a last column of another colour, which makes every row mixed pixel by pixel: scaled
    // alike, the pixels whose taps stay clear of that column agree.
    auto picture = [](bool lastColumnApart) {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 6; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) + y * p->pitch);
            const uint32_t alpha = y == 5 ? 0x80u : 0xffu;
            for (int x = 0; x < 8; ++x)
                row[x] = alpha << 24 | ((0x2a1b0cu * uint32_t(y + 1)) & 0xffffffu);
            if (lastColumnApart)
                row[7] = 0xff00ff00u;
        }
        return p;
    };
    SDL_Surface* flat = picture(false);
    SDL_Surface* apart = picture(true);
    ASSERT_TRUE(flat && apart);
    const SDL_Rect source{0, 0, 8, 6};
    for (Size size : {Size{40, 17}, Size{16, 3}, Size{24, 13}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const engine::LinearScale fast(flat, source, size.width, size.height);
        const engine::LinearScale slow(apart, source, size.width, size.height);
        // Destination column x samples around (x + 0.5) * 8 / width - 0.5: below 6 keeps both
        // taps left of the last column.
        const int clear = int((6.5 * size.width) / 8.0) - 1;
        std::vector<uint32_t> a(size_t(size.width)), b(size_t(size.width));
        for (int y = 0; y < size.height; ++y) {
            fast.sampleRow(y, 0, size.width, a.data());
            slow.sampleRow(y, 0, size.width, b.data());
            EXPECT_EQ(std::vector<uint32_t>(a.begin(), a.begin() + clear),
                      std::vector<uint32_t>(b.begin(), b.begin() + clear))
                << "row " << y;
        }
    }
    SDL_FreeSurface(flat);
    SDL_FreeSurface(apart);
}

TEST(LinearScaleTest, EachPixelMixesTheTapsAroundItsCentreWhateverWasScaledBefore) {
    // Stretches asked for again and again, of other rectangles and sizes in between (whose
    // taps the sampler keeps): each time, every pixel is the mix of the two source columns
    // and rows around its centre.
    SDL_Surface* picture = makePicture();
    ASSERT_NE(picture, nullptr);
    struct Case {
        SDL_Rect source;
        Size size;
    };
    const Case cases[] = {{{0, 0, 37, 23}, {101, 67}}, {{3, 2, 20, 15}, {101, 67}},
                          {{0, 0, 37, 23}, {19, 11}},  {{3, 2, 20, 15}, {20, 15}},
                          {{0, 0, 36, 23}, {101, 67}}, {{1, 0, 36, 23}, {101, 67}}};
    auto pixel = [picture](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                 y * picture->pitch)[x];
    };
    // Source pixel and weight of the second tap, as the sampler's contract describes them.
    auto tap = [](int start, int length, int i, int count, int& first, int& second) {
        const double at =
            std::clamp((i + 0.5) * double(length) / double(count) - 0.5, 0.0, double(length - 1));
        first = start + int(at);
        second = start + std::min(int(at) + 1, length - 1);
        return uint32_t(std::lround((at - int(at)) * 256.0));
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", " << c.source.x << "," << c.source.y << " "
                         << c.source.w << " x " << c.source.h << " to " << c.size.width << " x "
                         << c.size.height);
            const engine::LinearScale scale(picture, c.source, c.size.width, c.size.height);
            std::vector<uint32_t> row(size_t(c.size.width));
            for (int y = 0; y < c.size.height; y += 5) {
                scale.sampleRow(y, 0, c.size.width, row.data());
                int top, bottom, left, right;
                const uint32_t wy = tap(c.source.y, c.source.h, y, c.size.height, top, bottom);
                for (int x = 0; x < c.size.width; ++x) {
                    const uint32_t wx = tap(c.source.x, c.source.w, x, c.size.width, left, right);
                    ASSERT_EQ(row[size_t(x)],
                              engine::mixFour(pixel(left, top), pixel(right, top),
                                              pixel(left, bottom), pixel(right, bottom), wx, wy))
                        << "pixel " << x << ", " << y;
                }
            }
        }
    }
    SDL_FreeSurface(picture);
}

/// A 41 x 29 picture visible in a span of each row that moves and changes width from row to
/// row, with rows visible nowhere, a flat opaque band, and colour in its clear pixels.
SDL_Surface* makeLabelLikePicture() {
    return paintedPicture(41, 29, 777, [](int x, int y, auto& next) {
        const bool empty = y < 3 || y % 7 == 5 || y > 25;
        const int first = 2 + (y * 5) % 17, last = std::min(40, first + 4 + (y * 3) % 21);
        const uint32_t colour = next() & 0xffffffu;
        if (empty || x < first || x > last)
            return colour;  // clear, with a colour that must not bleed in
        if (y >= 12 && y < 16)
            return 0xff204060u;
        return next() % 3 == 0 ? 0xff000000u | colour : uint32_t(1 + next() % 255) << 24 | colour;
    });
}

/// An opaque target of uneven colour, clipped to all but its edges.
SDL_Surface* makeBackdrop(int width, int height) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | uint32_t(x * 7 % 256) << 16 | uint32_t(y * 5 % 256) << 8 | 0x40u;
    }
    const SDL_Rect clip{3, 2, width - 9, height - 5};
    SDL_SetClipRect(target, &clip);
    return target;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * sizeof(uint32_t)) != 0)
            return false;
    }
    return true;
}

TEST(LinearScaleTest, DrawingOnlyWhereRowsAreVisibleChangesNoPixel) {
    // Each draw, once knowing where the picture's rows are visible and once not: drawn once,
    // and made into a span image then drawn, enlarged, shrunk, unscaled and from pieces (as a
    // nine-patch draws them, rows of one colour among them), tinted or not, partly clipped.
    SDL_Surface* picture = makeLabelLikePicture();
    ASSERT_NE(picture, nullptr);
    const engine::VisibleRows rows = engine::VisibleRows::of(
        static_cast<const uint32_t*>(picture->pixels), picture->w, picture->h, picture->pitch / 4);
    struct Case {
        SDL_Rect source;
        Size size;
        uint8_t alpha;
    };
    const Case cases[] = {{{0, 0, 41, 29}, {123, 90}, 255},
                          {{0, 0, 41, 29}, {29, 17}, 255},
                          {{0, 0, 41, 29}, {41, 29}, 255},
                          {{0, 0, 41, 29}, {50, 31}, 128},
                          {{0, 0, 12, 10}, {16, 13}, 255},
                          {{12, 0, 17, 10}, {60, 13}, 255},
                          {{29, 10, 12, 9}, {16, 30}, 200},
                          {{12, 10, 17, 9}, {17, 9}, 90},
                          // Row 13 is one opaque colour from x = 16 to 38: filled, stretched.
                          {{16, 13, 20, 1}, {60, 5}, 255},
                          {{16, 13, 20, 1}, {60, 5}, 128},
                          {{16, 12, 20, 3}, {50, 13}, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << " " << c.source.w
                                        << " x " << c.source.h << " to " << c.size.width << " x "
                                        << c.size.height << ", alpha " << int(c.alpha));
        for (int x : {-7, 0, 5}) {
            SDL_Surface* expected = makeBackdrop(140, 100);
            SDL_Surface* once = makeBackdrop(140, 100);
            SDL_Surface* made = makeBackdrop(140, 100);
            engine::SpanImage::Recipe recipe{picture, &c.source, c.size.width, c.size.height,
                                             255,     230,       c.alpha,      c.alpha};
            engine::SpanImage::blitOnce(recipe, expected, x, x + 4);
            recipe.rows = &rows;
            engine::SpanImage::blitOnce(recipe, once, x, x + 4);
            std::unique_ptr<engine::SpanImage> image = engine::SpanImage::make(recipe);
            ASSERT_NE(image, nullptr);
            image->blit(made, x, x + 4);
            EXPECT_TRUE(samePixels(expected, once)) << "drawn once, at " << x;
            EXPECT_TRUE(samePixels(expected, made)) << "as a span image, at " << x;
            SDL_FreeSurface(expected);
            SDL_FreeSurface(once);
            SDL_FreeSurface(made);
        }
    }
    SDL_FreeSurface(picture);
}

TEST(LinearScaleTest, AStretchedRowOfOneOpaqueColourIsKeptAsOnePixel) {
    // A nine-patch's middle, stretched as a squash does: a span image of it draws the same
    // pixels as drawing it once (the test above) and holds a pixel a row, not a row of them.
    SDL_Surface* picture = makeLabelLikePicture();
    ASSERT_NE(picture, nullptr);
    const SDL_Rect middle{16, 13, 20, 1};
    const engine::SpanImage::Recipe recipe{picture, &middle, 600, 40};
    std::unique_ptr<engine::SpanImage> image = engine::SpanImage::make(recipe);
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->bytes(), size_t(600) * 40 * sizeof(uint32_t) / 50) << image->bytes();
    SDL_FreeSurface(picture);
}

TEST(LinearScaleTest, TintingScalesEachChannelByItsFactorOver255Rounded) {
    // Every value of every channel, under factors from none to all, in runs of every length
    // up to a few groups of four.
    const uint8_t factors[][4] = {
        {255, 255, 255, 255}, {128, 128, 128, 255}, {0, 77, 200, 128}, {1, 254, 3, 0}};
    for (const auto& f : factors) {
        std::vector<uint32_t> pixels(256), expected(256);
        for (uint32_t v = 0; v < 256; ++v) {
            pixels[v] = v << 24 | (255 - v) << 16 | (v * 7 % 256) << 8 | (v * 13 % 256);
            auto scaled = [](uint32_t c, uint32_t by) { return (c * by + 127) / 255; };
            expected[v] = scaled(v, f[3]) << 24 | scaled(255 - v, f[0]) << 16 |
                          scaled(v * 7 % 256, f[1]) << 8 | scaled(v * 13 % 256, f[2]);
        }
        for (int length : {1, 3, 4, 7, 13, 256}) {
            std::vector<uint32_t> run(pixels.begin(), pixels.begin() + length);
            engine::tintPixels(run.data(), length, f[0], f[1], f[2], f[3]);
            EXPECT_TRUE(std::equal(run.begin(), run.end(), expected.begin()))
                << "factors " << int(f[0]) << "," << int(f[1]) << "," << int(f[2]) << ","
                << int(f[3]) << ", " << length << " pixels";
        }
    }
}

TEST(LinearScaleTest, RowsKeptOneColourAcrossDrawsSampleAsFoundAfresh) {
    // A nine-patch's pieces and a sheet's frames share one kept record of the image: rects
    // at other rows, of other heights, and more column ranges than it keeps.
    SDL_Surface* picture = makePicture();
    ASSERT_NE(picture, nullptr);
    engine::OneColourRows kept;
    const SDL_Rect sources[] = {{6, 8, 24, 6},  {6, 8, 25, 6},  {6, 0, 24, 23}, {0, 5, 6, 12},
                                {6, 10, 24, 9}, {30, 8, 7, 6},  {7, 8, 22, 6},  {8, 8, 20, 6},
                                {9, 8, 18, 6},  {10, 8, 16, 6}, {11, 8, 14, 6}, {6, 8, 24, 6}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const SDL_Rect& source : sources) {
            for (Size size : {Size{61, 9}, Size{13, 17}}) {
                SCOPED_TRACE(testing::Message() << "pass " << pass << ", " << source.x << ","
                                                << source.y << " " << source.w << " x " << source.h
                                                << " to " << size.width << " x " << size.height);
                const engine::LinearScale afresh(picture, source, size.width, size.height);
                const engine::LinearScale keeping(picture, source, size.width, size.height, &kept);
                std::vector<uint32_t> want(size_t(size.width)), got(size_t(size.width));
                for (int y = 0; y < size.height; ++y) {
                    uint32_t wantFlat = 0, gotFlat = 0;
                    ASSERT_EQ(afresh.isOneColourRow(y, wantFlat),
                              keeping.isOneColourRow(y, gotFlat))
                        << "row " << y;
                    EXPECT_EQ(wantFlat, gotFlat) << "row " << y;
                    afresh.sampleRow(y, 0, size.width, want.data());
                    keeping.sampleRow(y, 0, size.width, got.data());
                    ASSERT_EQ(want, got) << "row " << y;
                }
            }
        }
    }
    SDL_FreeSurface(picture);
}

TEST(LinearScaleTest, ARowIsOneOpaqueColourOnlyWhenEveryPixelIs) {
    // The scaler fills such rows: one pixel off anywhere, in the groups of four or after
    // them, must count.
    for (int count : {1, 3, 4, 5, 8, 13}) {
        std::vector<uint32_t> row(size_t(count), 0xff336699u);
        EXPECT_TRUE(engine::isOneOpaqueRow(row.data(), count)) << count << " pixels";
        for (int at = 0; count > 1 && at < count; ++at) {
            std::vector<uint32_t> off = row;
            off[size_t(at)] ^= 0x00000100u;
            EXPECT_FALSE(engine::isOneOpaqueRow(off.data(), count))
                << count << " pixels, pixel " << at << " off";
        }
        std::vector<uint32_t> translucent(size_t(count), 0xfe336699u);
        EXPECT_FALSE(engine::isOneOpaqueRow(translucent.data(), count)) << count << " pixels";
    }
    EXPECT_FALSE(engine::isOneOpaqueRow(nullptr, 0));
}

}  // namespace
