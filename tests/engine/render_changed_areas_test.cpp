// SPDX-License-Identifier: MIT
// Which areas of a kept frame are drawn again: two recorded frames are matched command by
// command; what has no partner marks its old and new bounds, and a still frame marks none.
// On the window's software path an image that moved by less than a pixel draws the same
// pixels and counts as still, unless it is turned.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/ChangeTrackingRenderer.h"
#include "engine/render/ChangedAreas.h"
#include "engine/render/MeasuringTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::DrawCommand;
using engine::PixelRect;
using engine::Rect;

/// A command drawing a `w` x `h` quad at (x, y) of the scene with texture `serial`.
DrawCommand quad(float x, float y, float w, float h, uint64_t serial = 1, uint8_t alpha = 255) {
    DrawCommand c;
    c.textureSerial = serial;
    c.source = Rect(0.f, 0.f, w, h);
    c.size = engine::Size(w, h);
    c.toWorld.tx = x;
    c.toWorld.ty = y;
    c.tint = engine::Color4B(255, 255, 255, alpha);
    c.bounds = Rect(x, y, w, h);
    return c;
}

/// Scene points are pixels, y downwards from a 1000-point-high target, no margin.
PixelRect toPixels(const Rect& r) {
    return PixelRect{int(r.minX()), int(1000.f - r.maxY()), int(r.size.width), int(r.size.height)};
}

long totalArea(const std::vector<PixelRect>& areas) {
    long sum = 0;
    for (const PixelRect& a : areas)
        sum += a.area();
    return sum;
}

bool covers(const std::vector<PixelRect>& areas, const PixelRect& r) {
    // Every pixel of r lies in some area.
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            bool inside = false;
            for (const PixelRect& a : areas)
                inside = inside || (x >= a.x && x < a.right() && y >= a.y && y < a.bottom());
            if (!inside)
                return false;
        }
    }
    return true;
}

struct Case {
    const char* what;
    std::vector<DrawCommand> before, after;
    std::vector<Rect> mustRedraw;  // scene rectangles whose pixels change
    long mostPixels;
};

TEST(ChangedAreas, MarkTheOldAndNewBoundsOfWhatChangedAndNothingElse) {
    const DrawCommand background = quad(0, 0, 500, 1000, 9);
    const DrawCommand a = quad(10, 10, 20, 20, 1), b = quad(300, 300, 40, 40, 2);
    const DrawCommand c = quad(100, 600, 30, 30, 3);
    const Case cases[] = {
        {"still", {background, a, b}, {background, a, b}, {}, 0},
        {"moved",
         {background, a, b},
         {background, quad(60, 10, 20, 20, 1), b},
         {Rect(10, 10, 20, 20), Rect(60, 10, 20, 20)},
         2 * 400 + 16 * 30 * 2},
        {"faded",
         {background, a, b},
         {background, a, quad(300, 300, 40, 40, 2, 128)},
         {Rect(300, 300, 40, 40)},
         1600},
        {"another texture",
         {background, a, b},
         {background, quad(10, 10, 20, 20, 5), b},
         {Rect(10, 10, 20, 20)},
         400},
        {"added in the middle",
         {background, a, b},
         {background, a, c, b},
         {Rect(100, 600, 30, 30)},
         900},
        {"removed in the middle",
         {background, a, c, b},
         {background, a, b},
         {Rect(100, 600, 30, 30)},
         900},
        {"two swapped in drawing order",
         {background, a, quad(15, 15, 20, 20, 4)},
         {background, quad(15, 15, 20, 20, 4), a},
         {Rect(15, 15, 15, 15)},
         25 * 25},
        {"all gone", {background, a}, {}, {Rect(0, 0, 500, 1000)}, 500 * 1000},
    };
    for (const Case& test : cases) {
        std::vector<PixelRect> areas = engine::changedAreas(test.before, test.after, toPixels);
        for (const Rect& r : test.mustRedraw)
            EXPECT_TRUE(covers(areas, toPixels(r))) << test.what;
        EXPECT_LE(totalArea(areas), test.mostPixels) << test.what;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(areas[i].intersects(areas[j])) << test.what << ": areas overlap";
    }
}

TEST(ChangedAreas, ManySmallChangesAreKeptToAFewRectanglesThatHoldThemAll) {
    std::vector<DrawCommand> before, after;
    for (int i = 0; i < 40; ++i) {
        before.push_back(quad(float(i * 12), float(i * 24), 4, 4, uint64_t(i + 1)));
        after.push_back(quad(float(i * 12), float(i * 24), 4, 4, uint64_t(i + 100)));
    }
    std::vector<PixelRect> areas = engine::changedAreas(before, after, toPixels);
    EXPECT_LE(areas.size(), 12u);
    for (const DrawCommand& c : before)
        EXPECT_TRUE(covers(areas, toPixels(c.bounds)));
}

TEST(ChangedAreas, AreasStayDisjointHoldAllTheyAreGivenAndWasteLittleOnNeighbours) {
    // A wide change touching a tall one at a corner: their bounding box would be mostly
    // pixels that did not change.
    std::vector<PixelRect> corner;
    engine::addArea(corner, PixelRect{0, 0, 400, 40}, 12);
    engine::addArea(corner, PixelRect{390, 30, 40, 400}, 12);
    EXPECT_LE(totalArea(corner), (400 * 40 + 40 * 400) * 5 / 4);  // not 430 x 430
    EXPECT_TRUE(covers(corner, PixelRect{0, 0, 400, 40}) && covers(corner, {390, 30, 40, 400}));
    // Rectangles in any order, overlapping or not, at every cap.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const size_t most = 1 + random() % 12;
        std::vector<PixelRect> areas, added;
        for (int k = 0; k < 25; ++k) {
            PixelRect r{int(random() % 180), int(random() % 180), 1 + int(random() % 60),
                        1 + int(random() % 60)};
            added.push_back(r);
            engine::addArea(areas, r, most);
        }
        ASSERT_LE(areas.size(), most);
        for (const PixelRect& r : added)
            ASSERT_TRUE(covers(areas, r)) << "round " << round;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                ASSERT_FALSE(areas[i].intersects(areas[j])) << "round " << round;
    }
}

class ChangeTrackingTest : public coretest::CoreTest {
protected:
    engine::Sprite* addSquare(float x, float y) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 10, 255));
        auto* sprite = engine::Sprite::createWithTexture(
            engine::Texture::createWithSurface(surface, "square"));
        sprite->setPosition(x, y);
        scene()->addChild(sprite);
        return sprite;
    }
    engine::MeasuringTarget m_target;
    engine::ChangeTrackingRenderer m_tracker{&m_target};
};

TEST_F(ChangeTrackingTest, AStillScreenSchedulesNoDrawAndAChangeDrawsOnlyItsArea) {
    engine::Director::instance().setRenderer(&m_tracker);
    engine::Sprite* square = addSquare(100.f, 100.f);
    addSquare(600.f, 1100.f);
    frames(1);
    EXPECT_TRUE(m_tracker.lastFrameDrawn()) << "the first frame is drawn whole";
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        drawn += m_tracker.lastFrameDrawn();
    }
    EXPECT_EQ(drawn, 0) << "nothing moved, yet frames were drawn";

    square->setPosition(140.f, 100.f);
    frames(1);
    ASSERT_TRUE(m_tracker.lastFrameDrawn());
    // Old and new place: 80 x 40 points with room for rounding, far below a whole frame.
    EXPECT_GE(m_tracker.lastFramePixels(), 80 * 40);
    EXPECT_LE(m_tracker.lastFramePixels(), 90 * 50);
    frames(1);
    EXPECT_FALSE(m_tracker.lastFrameDrawn());

    square->setVisible(false);
    frames(1);
    EXPECT_TRUE(m_tracker.lastFrameDrawn()) << "hiding a node is a change";
    engine::Director::instance().setRenderer(nullptr);
}

/// A software renderer drawing straight into a surface, as the window's software path draws,
/// at a size that scales every image.
class SoftwareTarget {
public:
    SoftwareTarget() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        m_renderer = std::make_unique<engine::SdlRenderer>(m_sdl, m_surface);
        m_renderer->setSpanImagesAlways(true);
    }
    ~SoftwareTarget() {
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    engine::SdlRenderer& renderer() { return *m_renderer; }
    bool sameAs(const SoftwareTarget& o) const {
        return std::memcmp(m_surface->pixels, o.m_surface->pixels,
                           size_t(m_surface->pitch) * size_t(m_surface->h)) == 0;
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

class SoftwareTrackingTest : public coretest::CoreTest {
protected:
    SoftwareTarget m_kept, m_whole;
    engine::ChangeTrackingRenderer m_tracker{&m_kept.renderer()};
};

TEST_F(SoftwareTrackingTest, AChangeThatMovesNoPixelSchedulesNoDrawUnlessTheImageIsTurned) {
    struct Nudge {
        const char* what;
        float scale, rotation, x;
        bool drawn;
    };
    const Nudge nudges[] = {
        {"scaled by a ten-thousandth", 1.0001f, 0.f, 100.f, false},
        {"moved by a tenth of a point", 1.f, 0.f, 100.1f, false},
        {"scaled enough to move its edges", 1.05f, 0.f, 100.f, true},
        {"turned by a thousandth of a degree", 1.f, 0.001f, 100.f, true},
    };
    // Translucent and uneven, so that any other sampling would show.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    auto pixels = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < 40 * 40; ++i)
        pixels[i] = SDL_MapRGBA(surface->format, Uint8(i * 7), Uint8(i / 40 * 6), 90,
                                Uint8(128 + i % 40 * 3));
    auto* sprite =
        engine::Sprite::createWithTexture(engine::Texture::createWithSurface(surface, "ramp"));
    scene()->addChild(sprite);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&m_tracker);
    for (const Nudge& nudge : nudges) {
        sprite->setScale(1.f);
        sprite->setRotation(0.f);
        sprite->setPosition(100.f, 100.f);
        frames(2);
        ASSERT_FALSE(m_tracker.lastFrameDrawn()) << nudge.what << ": not still before";
        sprite->setScale(nudge.scale);
        sprite->setRotation(nudge.rotation);
        sprite->setPosition(nudge.x, 100.f);
        frames(1);
        EXPECT_EQ(m_tracker.lastFrameDrawn(), nudge.drawn) << nudge.what;
        director.drawScene(m_whole.renderer());
        EXPECT_TRUE(m_kept.sameAs(m_whole)) << nudge.what << ": the kept frame is not the frame";
    }
    director.setRenderer(nullptr);
}

}  // namespace

namespace {

/// An ARGB image with nothing visible but what `paint` sets.
engine::Texture* imageOf(int w, int h, const char* name,
                         const std::function<uint32_t(int x, int y)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(surface->pitch / 4) + size_t(x)] = paint(x, y);
    return engine::Texture::createWithSurface(surface, name);
}

}  // namespace

TEST_F(SoftwareTrackingTest, AnImageRedrawsOnlyAsFarAsItsVisiblePixelsReachHoweverItIsTurned) {
    // Uneven and opaque beneath, so that a sample thought clear that is not would show.
    scene()->addChild(
        engine::Sprite::createWithTexture(imageOf(720, 1280, "backdrop", [](int x, int y) {
            return 0xff000000u | uint32_t(x * 7 + y * 13);
        })));
    // Visible only in a blob near the top left and one dot near the top right corner, so
    // that a mirrored or flipped outline leaves pixels behind.
    engine::Texture* spotted = imageOf(64, 64, "spotted", [](int x, int y) -> uint32_t {
        if (x >= 4 && x < 20 && y >= 6 && y < 18)
            return uint32_t(60 + x * 9) << 24 | uint32_t(x * 11) << 16 | uint32_t(y * 9) << 8 | 40;
        return x == 60 && y == 2 ? 0x80ff00ffu : 0u;
    });
    ASSERT_TRUE(spotted->visibleOutline().any);
    EXPECT_EQ(spotted->visibleOutline().left, 4);
    EXPECT_EQ(spotted->visibleOutline().right, 60);
    EXPECT_EQ(spotted->visibleOutline().top, 2);
    EXPECT_EQ(spotted->visibleOutline().bottom, 17);
    auto* sprite = engine::Sprite::createWithTexture(spotted);
    scene()->addChild(sprite);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&m_tracker);
    frames(1);

    struct Pose {
        float rotation, scale, x, y;
    };
    const Pose poses[] = {{0.f, 1.f, 200.f, 300.f},    {17.f, 1.f, 200.f, 300.f},
                          {45.f, 1.7f, 203.5f, 297.f}, {90.f, 1.7f, 190.f, 310.f},
                          {133.f, 0.6f, 240.f, 260.f}, {200.f, 2.5f, 260.f, 300.f},
                          {-71.f, 1.f, 262.f, 302.f},  {250.f, 6.f, 330.f, 500.f},
                          {10.f, 6.f, 340.f, 520.f},   {300.f, 1.f, 200.f, 300.f}};
    for (const Pose& pose : poses) {
        sprite->setRotation(pose.rotation);
        sprite->setScale(pose.scale);
        sprite->setPosition(pose.x, pose.y);
        frames(1);
        director.drawScene(m_whole.renderer());
        EXPECT_TRUE(m_kept.sameAs(m_whole)) << "turned by " << pose.rotation;
    }

    // A turn in place redraws a good deal less than the box of the whole turned image
    // (64 points at 0.75 pixels a point, turned 45 degrees).
    sprite->setRotation(44.f);
    frames(1);
    sprite->setRotation(45.f);
    frames(1);
    const double wholeBox = std::pow(48.0 * std::sqrt(2.0), 2.0);
    EXPECT_LT(double(m_tracker.lastFramePixels()), 0.6 * wholeBox);

    // An image with nothing visible never causes a draw, wherever it goes.
    auto* clear = engine::Sprite::createWithTexture(
        imageOf(32, 32, "clear", [](int, int) { return 0x00ffffffu; }));
    scene()->addChild(clear);
    frames(1);
    clear->setPosition(500.f, 500.f);
    clear->setRotation(30.f);
    frames(1);
    EXPECT_FALSE(m_tracker.lastFrameDrawn());
    director.setRenderer(nullptr);
}

TEST_F(SoftwareTrackingTest, ATurnedImageLeavesOutOnlyWhatOpaqueImagesAboveItPaintOver) {
    scene()->addChild(
        engine::Sprite::createWithTexture(imageOf(720, 1280, "backdrop", [](int x, int y) {
            return 0xff000000u | uint32_t(x * 5 + y * 11);
        })));
    // Translucent rays that turn, as the menu's glow does.
    auto* glow = engine::Sprite::createWithTexture(imageOf(120, 120, "rays", [](int x, int y) {
        const int dx = x - 60, dy = y - 60;
        if (dx * dx + dy * dy > 58 * 58 || (dx * 3 + dy * 7 + 400) % 40 < 14)
            return 0u;
        return uint32_t(40 + (x * 3 + y) % 200) << 24 | 0xffe080u;
    }));
    glow->setPosition(300.f, 400.f);
    glow->setScale(1.5f);
    scene()->addChild(glow);
    // Above it: a disc with a soft rim, scaled; a ring (its rows' opaque runs are broken by
    // the hole), drawn as it is; a greyed disc; and one faded, which hides nothing.
    auto disc = [](int x, int y) -> uint32_t {
        const int dx = x - 30, dy = y - 30, d = dx * dx + dy * dy;
        if (d > 29 * 29)
            return 0u;
        const uint32_t alpha = d > 26 * 26 ? 120u : 255u;
        return alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0x30u;
    };
    auto* scaled = engine::Sprite::createWithTexture(imageOf(60, 60, "disc", disc));
    scaled->setPosition(300.f, 400.f);
    auto* ring = engine::Sprite::createWithTexture(imageOf(48, 48, "ring", [](int x, int y) {
        const int dx = x - 24, dy = y - 24, d = dx * dx + dy * dy;
        return d > 22 * 22 || d < 9 * 9 ? 0u : 0xff000000u | uint32_t(x * 5) << 8;
    }));
    ring->setPosition(340.f, 380.f);
    auto* greyed = engine::Sprite::createWithTexture(imageOf(60, 60, "disc2", disc));
    greyed->setPosition(250.f, 430.f);
    greyed->setColor(engine::Color3B(128, 128, 128));
    auto* faded = engine::Sprite::createWithTexture(imageOf(60, 60, "disc3", disc));
    faded->setPosition(330.f, 440.f);
    faded->setOpacity(200);
    for (engine::Sprite* s : {scaled, ring, greyed, faded})
        scene()->addChild(s);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&m_tracker);
    frames(1);
    for (int step = 1; step <= 12; ++step) {
        glow->setRotation(float(step) * 7.3f);
        scaled->setScale(1.2f + 0.013f * float(step));
        greyed->setScale(1.f + 0.021f * float(step));
        ring->setPositionX(340.f + float(step));
        frames(1);
        ASSERT_TRUE(m_tracker.lastFrameDrawn());
        ASSERT_LT(m_tracker.lastFramePixels(), 540L * 960L / 2) << "drawn by areas";
        director.drawScene(m_whole.renderer());
        EXPECT_TRUE(m_kept.sameAs(m_whole)) << "step " << step;
    }
    director.setRenderer(nullptr);
}
