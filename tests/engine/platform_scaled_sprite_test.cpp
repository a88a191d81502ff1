// SPDX-License-Identifier: MIT
// A sprite drawn larger than its picture is filtered, not shown as blocks of pixels, on every
// drawing path of the SDL renderer: through an SDL_Renderer (the GPU window's), by direct
// blits into a surface (the headless path), and by the engine's own sampling only (the
// software window's), tinted or not; the filtering weighs colour by alpha, so a shape's
// transparent surroundings give its edge no dark fringe; and a turned or mirrored sprite
// puts each of its pixels where the turn takes it.

#include <set>

#include "engine/scene/Sprite.h"
#include "ui_support.h"

namespace {

struct Target {
    const char* name;
    bool direct;       // blits straight into the surface, as the headless runner draws
    bool ownSampling;  // every scaled, tinted or turned draw by the engine's own sampling
};

class ScaledSpriteTest : public uitest::UiTest, public testing::WithParamInterface<Target> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        m_renderer =
            std::make_unique<engine::SdlRenderer>(m_sdl, GetParam().direct ? m_surface : nullptr);
        m_renderer->setSpanImagesAlways(GetParam().ownSampling);
        useScratchAssets();
    }
    void TearDown() override {
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
        UiTest::TearDown();
    }
    /// Draws the scene twice (a scaled draw that repeats is cached differently on the direct
    /// path than the first) over `background`, checking that both frames agree.
    void draw(engine::Color4B background) {
        std::vector<uint32_t> first;
        for (int pass = 0; pass < 2; ++pass) {
            m_renderer->beginFrame(background);
            m_scene->visit(*m_renderer, engine::AffineTransform(), 255);
            m_renderer->endFrame();
            auto pixels = static_cast<const uint32_t*>(m_surface->pixels);
            std::vector<uint32_t> frame(pixels, pixels + 720 * 1280);
            if (pass == 0)
                first = frame;
            else
                EXPECT_EQ(first, frame) << "the repeated draw differs";
        }
    }
    /// The colour at scene point (x, y), origin bottom-left.
    SDL_Color at(int x, int y) const {
        auto row = static_cast<const Uint8*>(m_surface->pixels) + (1279 - y) * m_surface->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &c.r, &c.g, &c.b,
                    &c.a);
        return c;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

TEST_P(ScaledSpriteTest, EightTimesLargerRampsInsteadOfBlocks) {
    // Black and white pixels side by side, shown eight times larger: 16 x 8 screen pixels.
    writePng("two.png", 2, 1, [](int x, int) {
        return x == 0 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    });
    for (bool tinted : {false, true}) {
        SCOPED_TRACE(tinted ? "tinted" : "untinted");
        m_scene->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::create("two.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        sprite->setScale(8.f);
        if (tinted)
            sprite->setColor(engine::Color3B(255, 128, 255));
        m_scene->addChild(sprite);
        draw(engine::Color4B(255, 0, 0, 255));

        std::set<int> greys;
        int previous = -1;
        for (int x = 92; x < 108; ++x) {
            SDL_Color c = at(x, 100);
            EXPECT_EQ(c.r, c.b) << "x " << x;
            EXPECT_GE(c.r, previous) << "x " << x << ": the ramp goes one way";
            previous = c.r;
            greys.insert(c.r);
        }
        EXPECT_EQ(at(92, 100).r, 0);
        EXPECT_EQ(at(107, 100).r, 255);
        // Nearest-pixel scaling gives two values; the ramp across the middle many more.
        EXPECT_GE(greys.size(), 6u);
        EXPECT_EQ(at(91, 100).r, 255) << "drawn outside the sprite";
        EXPECT_EQ(at(91, 100).g, 0) << "drawn outside the sprite";
    }
}

TEST_P(ScaledSpriteTest, ATransparentNeighbourLendsTheEdgeNoColour) {
    // A white pixel beside a transparent black one, scaled over a white background: the
    // whole sprite must stay white, give or take SDL's blend rounding (straight
    // interpolation would draw a seam down to mid grey).
    writePng("edge.png", 2, 1, [](int x, int) {
        return x == 0 ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 0};
    });
    engine::Sprite* sprite = engine::Sprite::create("edge.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    sprite->setScale(8.f);
    m_scene->addChild(sprite);
    draw(engine::Color4B(255, 255, 255, 255));
    for (int x = 92; x < 108; ++x) {
        SDL_Color c = at(x, 100);
        EXPECT_GE(c.r, 250) << "x " << x;
        EXPECT_GE(c.g, 250) << "x " << x;
        EXPECT_GE(c.b, 250) << "x " << x;
    }
}

TEST_P(ScaledSpriteTest, ATurnedOrMirroredSpritePutsEachPixelWhereTheTurnTakesIt) {
    // Four colours in a 2 x 2 picture shown eight times larger; each row names the colours
    // that land in the top-left, top-right, bottom-left and bottom-right quarters.
    const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    writePng("four.png", 2, 2, [&](int x, int y) {
        return y == 0 ? (x == 0 ? red : green) : (x == 0 ? blue : yellow);
    });
    struct Case {
        const char* what;
        float degrees;  // clockwise
        bool mirrored;
        SDL_Color quarters[4];
    };
    const Case cases[] = {
        {"a quarter turn", 90.f, false, {blue, red, yellow, green}},
        {"a half turn", 180.f, false, {yellow, blue, green, red}},
        {"three quarters", 270.f, false, {green, yellow, red, blue}},
        {"mirrored, then a quarter turn", 90.f, true, {yellow, green, blue, red}},
        {"a slight turn", 3.f, false, {red, green, blue, yellow}},
    };
    const int points[4][2] = {{96, 104}, {104, 104}, {96, 96}, {104, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_scene->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::create("four.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        sprite->setScale(8.f);
        if (c.mirrored)
            sprite->setScaleX(-8.f);
        sprite->setRotation(c.degrees);
        m_scene->addChild(sprite);
        draw(engine::Color4B(0, 0, 0, 255));
        for (int q = 0; q < 4; ++q) {
            SDL_Color got = at(points[q][0], points[q][1]), want = c.quarters[q];
            // Filtering mixes in a little of the neighbours; another colour would be far off.
            EXPECT_NEAR(got.r, want.r, 48) << "quarter " << q;
            EXPECT_NEAR(got.g, want.g, 48) << "quarter " << q;
            EXPECT_NEAR(got.b, want.b, 48) << "quarter " << q;
        }
        EXPECT_EQ(at(100, 120).r + at(100, 120).g + at(100, 120).b, 0) << "drawn outside it";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ScaledSpriteTest,
                         testing::Values(Target{"renderer", false, false},
                                         Target{"direct", true, false},
                                         Target{"own_sampling", true, true}),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
