// SPDX-License-Identifier: MIT
// The headless backend: a screenshot's pixels follow the drawing order, and `press` taps
// the topmost visible node of a name through the touch dispatcher.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Runner.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

using engine::Vec2;

/// A square sprite of one colour (fully opaque unless `alpha` says otherwise).
engine::Sprite* square(int side, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha = 255) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, alpha));
    return engine::Sprite::createWithTexture(engine::Texture::createWithSurface(surface, "square"));
}

/// A `side` x `side` square whose alpha falls from 255 on the left to 0 on the right, with
/// colours that change across it.
engine::Sprite* softSquare(int side) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y) {
        auto row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            row[x] = SDL_MapRGBA(surface->format, Uint8(255 * x / side), Uint8(255 * y / side), 200,
                                 Uint8(255 - 255 * x / (side - 1)));
        }
    }
    return engine::Sprite::createWithTexture(engine::Texture::createWithSurface(surface, "soft"));
}

/// Builds its scene at launch.
class SceneApp : public engine::Application {
public:
    explicit SceneApp(std::function<void(engine::Scene*)> build) : m_build(std::move(build)) {}
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        m_build(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationDidRequestPause() override {}

private:
    std::function<void(engine::Scene*)> m_build;
};

/// Runs one frame, then calls `step` with the control, then stops.
class OneStepDriver : public engine::HeadlessDriver {
public:
    explicit OneStepDriver(std::function<void(engine::HeadlessControl&)> step)
        : m_step(std::move(step)) {}
    int beforeFrames(engine::HeadlessControl& control) override {
        if (m_calls++ == 0)
            return 1;
        m_step(control);
        return -1;
    }

private:
    std::function<void(engine::HeadlessControl&)> m_step;
    int m_calls = 0;
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = (std::filesystem::temp_directory_path() /
                  ("tabbix-shot-" + std::to_string(::getpid()) + ".png"))
                     .string();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
    int run(std::function<void(engine::Scene*)> build,
            std::function<void(engine::HeadlessControl&)> step) {
        SceneApp app(std::move(build));
        OneStepDriver driver(std::move(step));
        engine::RunOptions options;
        options.epoch = 1767225600;
        return engine::runHeadless(app, options, driver);
    }
    std::string m_file;
};

/// The colour at scene point (x, y) of a 720 x 1280 screenshot (origin bottom-left).
SDL_Color pixelAt(SDL_Surface* shot, int x, int y) {
    auto row = static_cast<const Uint8*>(shot->pixels) + (1279 - y) * shot->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color color;
    SDL_GetRGBA(value, shot->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

SDL_Surface* loadShot(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return shot;
}

/// The largest difference of any channel of any pixel.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        auto rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        auto rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int i = 0; i < a->w * 4; ++i)
            largest = std::max(largest, std::abs(rowA[i] - rowB[i]));
    }
    return largest;
}

// Draws that come again (the second shot) take the renderer's own span images instead of
// SDL's blits: the pixels stay the same to within rounding (SDL truncates in each of its
// three steps of a tinted blend, the span images round).
TEST_F(HeadlessTest, RepeatedDrawsLookLikeTheFirst) {
    std::string second = m_file + ".second.png";
    int status = run(
        [](engine::Scene* scene) {
            const struct {
                Vec2 at;
                float scaleX, scaleY;
                uint8_t opacity;
                engine::Color3B color;
            } rows[] = {
                {{200, 300}, 1.f, 1.f, 255, {255, 255, 255}},
                {{500, 300}, 1.5f, 0.75f, 255, {255, 255, 255}},
                {{200, 700}, 1.f, 1.f, 140, {255, 255, 255}},
                {{500, 700}, 2.f, 2.f, 200, {255, 128, 64}},
                // Partly off the target on every side.
                {{10, 1275}, 1.f, 1.f, 255, {255, 255, 255}},
                {{715, 5}, 1.5f, 1.5f, 255, {255, 255, 255}},
                {{-20, 640}, 1.f, 1.f, 180, {255, 255, 255}},
            };
            engine::Sprite* ground = square(720, 40, 90, 160);
            ground->setPosition(360, 640);
            ground->setScaleY(1280.f / 720.f);
            scene->addChild(ground);
            for (const auto& row : rows) {
                engine::Sprite* sprite = softSquare(90);
                sprite->setPosition(row.at);
                sprite->setScale(row.scaleX, row.scaleY);
                sprite->setOpacity(row.opacity);
                sprite->setColor(row.color);
                scene->addChild(sprite);
            }
        },
        [&](engine::HeadlessControl& control) {
            control.shot(m_file);
            control.shot(second);
        });
    ASSERT_EQ(status, 0);
    SDL_Surface* first = loadShot(m_file);
    SDL_Surface* again = loadShot(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_LE(largestDifference(first, again), 3);
    // The soft squares did draw: half-way across the first one, half its blue over the ground.
    EXPECT_NEAR(pixelAt(again, 200, 300).b, (200 + 160) / 2, 3);
    SDL_FreeSurface(first);
    SDL_FreeSurface(again);
    std::error_code ignored;
    std::filesystem::remove(second, ignored);
}

TEST_F(HeadlessTest, ScreenshotPixelsFollowTheDrawingOrder) {
    bool saved = false;
    int status = run(
        [](engine::Scene* scene) {
            // Added in an order unlike their z: higher z is drawn over lower.
            engine::Sprite* red = square(100, 255, 0, 0);
            red->setPosition(150, 150);
            scene->addChild(red, 2);
            engine::Sprite* green = square(100, 0, 255, 0);
            green->setPosition(200, 200);
            scene->addChild(green, 1);
            // Equal z: the later one is drawn over the earlier.
            engine::Sprite* blue = square(100, 0, 0, 255);
            blue->setPosition(230, 230);
            scene->addChild(blue, 1);
            // A negative-z child is drawn under its parent.
            engine::Sprite* white = square(100, 255, 255, 255);
            white->setPosition(500, 1000);
            scene->addChild(white, 0);
            engine::Sprite* under = square(40, 0, 0, 0);
            under->setPosition(0, 0);
            white->addChild(under, -1);
            // Half opacity blends with what is below.
            engine::Sprite* veil = square(50, 0, 0, 0);
            veil->setPosition(500, 1000);
            veil->setOpacity(128);
            scene->addChild(veil, 3);
        },
        [&](engine::HeadlessControl& control) { saved = control.shot(m_file); });
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(saved);

    SDL_Surface* shot = loadShot(m_file);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 720);
    ASSERT_EQ(shot->h, 1280);

    const struct {
        int x, y;
        Uint8 r, g, b;
        const char* what;
    } rows[] = {
        {190, 190, 255, 0, 0, "red (z 2) over green (z 1)"},
        {240, 240, 0, 0, 255, "blue over green at equal z, added later"},
        {170, 240, 0, 255, 0, "green alone"},
        {240, 170, 0, 255, 0, "green alone, y not flipped"},
        {455, 955, 255, 255, 255, "parent over its negative-z child"},
        {500, 1000, 127, 127, 127, "half-opaque black over white"},
        {600, 600, 0, 0, 0, "background"},
    };
    for (const auto& row : rows) {
        SDL_Color c = pixelAt(shot, row.x, row.y);
        EXPECT_NEAR(c.r, row.r, 2) << row.what;
        EXPECT_NEAR(c.g, row.g, 2) << row.what;
        EXPECT_NEAR(c.b, row.b, 2) << row.what;
    }
    // The edges land on whole pixels: red covers x 100 ... 199 and nothing more.
    EXPECT_EQ(pixelAt(shot, 100, 120).r, 255);
    EXPECT_EQ(pixelAt(shot, 99, 120).r, 0);
    SDL_FreeSurface(shot);
}

class TouchRecorder : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch* touch) override {
        log.push_back("began " + where(touch));
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override { log.push_back("ended " + where(touch)); }
    std::vector<std::string> log;

private:
    static std::string where(engine::Touch* touch) {
        return std::to_string(int(touch->getLocation().x)) + "," +
               std::to_string(int(touch->getLocation().y));
    }
};

TEST_F(HeadlessTest, PressTapsTheTopmostVisibleNodeOfThatName) {
    TouchRecorder recorder;
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&recorder, 0, true);
    bool pressedTarget = false, pressedMissing = true;
    int status = run(
        [](engine::Scene* scene) {
            auto named = [&](int z, Vec2 at, engine::Node* parent) {
                engine::Sprite* sprite = square(20, 9, 9, 9);
                sprite->setName("target");
                sprite->setPosition(at);
                parent->addChild(sprite, z);
                return sprite;
            };
            named(0, Vec2(100, 100), scene);
            named(3, Vec2(300, 400), scene);
            engine::Node* hidden = engine::Node::create();
            scene->addChild(hidden, 9);
            named(0, Vec2(600, 600), hidden);
            hidden->setVisible(false);
            named(1, Vec2(500, 500), scene);
        },
        [&](engine::HeadlessControl& control) {
            pressedTarget = control.press("target");
            pressedMissing = control.press("nobody");
        });
    engine::Director::instance().getTouchDispatcher().removeDelegate(&recorder);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(pressedTarget);
    EXPECT_FALSE(pressedMissing);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 300,400", "ended 300,400"}));
}

// The engine takes the design size from the application: an application of another size
// gets shots of its own size, and taps land on its own design points.
TEST_F(HeadlessTest, ShotsAndTapsFollowTheApplicationsDesignSize) {
    TouchRecorder recorder;
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&recorder, 0, true);
    bool saved = false;
    int status = run(
        [](engine::Scene* scene) {
            engine::Director::instance().setDesignResolution(engine::Size(360.f, 640.f));
            engine::Sprite* red = square(40, 255, 0, 0);
            red->setPosition(300, 600);
            red->setName("red");
            scene->addChild(red);
        },
        [&](engine::HeadlessControl& control) {
            saved = control.shot(m_file);
            control.press("red");
        });
    engine::Director::instance().getTouchDispatcher().removeDelegate(&recorder);
    engine::Director::instance().setDesignResolution(engine::Size(720.f, 1280.f));
    engine::Director::instance().setFrameSize(engine::Size(720.f, 1280.f));
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(saved);
    SDL_Surface* shot = loadShot(m_file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640);
    // Scene (300, 600), origin bottom-left, is pixel row 640 - 600 - 1 from the top.
    const Uint8* row = static_cast<const Uint8*>(shot->pixels) + (640 - 600 - 1) * shot->pitch;
    EXPECT_EQ(row[300 * 4], 255) << "the red square, one pixel a point";
    SDL_FreeSurface(shot);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 300,600", "ended 300,600"}));
}

}  // namespace
