// A sprite drawn larger than its picture is filtered, not shown as blocks of pixels, on both
// drawing paths of the SDL renderer: through an SDL_Renderer (the window's) and by direct
// blits into a surface (the headless path), tinted or not; and the filtering weighs colour by
// alpha, so a shape's transparent surroundings give its edge no dark fringe.

#include <set>

#include "engine/scene/Sprite.h"
#include "ui_support.h"

namespace {

struct Target {
    const char* name;
    bool direct;  // blits straight into the surface, as the headless runner draws
};

class ScaledSpriteTest : public uitest::UiTest, public testing::WithParamInterface<Target> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        m_renderer =
            std::make_unique<engine::SdlRenderer>(m_sdl, GetParam().direct ? m_surface : nullptr);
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

INSTANTIATE_TEST_SUITE_P(BothPaths, ScaledSpriteTest,
                         testing::Values(Target{"renderer", false}, Target{"direct", true}),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
