// SPDX-License-Identifier: MIT
#pragma once
// Shared by the widget and layout tests: a running scene, captured log lines, a scratch
// asset folder, touches through the director's dispatcher and a software canvas to read
// pixels back from.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/TtfFontCache.h"

namespace uitest {

using engine::Vec2;

/// The real assets (TABBIX_ASSETS), or the default root when the variable is not set.
inline std::string realAssetRoot() {
    const char* env = std::getenv("TABBIX_ASSETS");
    return env ? std::string(env) : engine::FileUtils::instance().getAssetRoot();
}

/// A software canvas of the design size: draws a node tree and reads pixels back.
class Canvas {
public:
    Canvas() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        m_renderer = std::make_unique<engine::SdlRenderer>(m_sdl);
    }
    ~Canvas() {
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    engine::Renderer& renderer() { return *m_renderer; }
    /// Clears to black and draws `node`'s tree as the scene would.
    void draw(engine::Node* node) {
        m_renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        node->visit(*m_renderer, engine::AffineTransform(), 255);
        m_renderer->endFrame();
    }
    /// The colour at scene point (x, y), origin bottom-left.
    SDL_Color at(int x, int y) const {
        auto row = static_cast<const Uint8*>(m_surface->pixels) + (1279 - y) * m_surface->pitch;
        Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

inline bool sameColour(SDL_Color c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

/// A fixture with a running scene, the real assets and every log line captured.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::instance();
        m_previousRoot = files.getAssetRoot();
        files.setAssetRoot(realAssetRoot());
        m_previousSink =
            engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        engine::Director::instance().reset();
        m_scene = engine::Scene::create();
        engine::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        engine::BMFont::clearCache();
        engine::resetTtfFonts();
        engine::FileUtils::instance().setAssetRoot(m_previousRoot);
        engine::setLogSink(m_previousSink);
        if (!m_scratch.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_scratch, ignored);
        }
    }

    /// Makes a scratch folder the asset root (empty until files are written into it).
    void useScratchAssets() {
        m_scratch = (std::filesystem::temp_directory_path() /
                     ("tabbix-ui-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                        .string();
        std::filesystem::create_directories(m_scratch);
        engine::FileUtils::instance().setAssetRoot(m_scratch);
    }
    void writeAsset(const std::string& path, const std::string& content) {
        auto full = std::filesystem::path(m_scratch) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    /// A PNG whose pixel (x, y) (origin top-left) has the colour `paint(x, y)` returns.
    template <class Paint>
    void writePng(const std::string& path, int w, int h, Paint paint) {
        auto full = std::filesystem::path(m_scratch) / path;
        std::filesystem::create_directories(full.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = paint(x, y);
                auto row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        IMG_SavePNG(s, full.string().c_str());
        SDL_FreeSurface(s);
    }

    /// Log lines that contain `part`.
    int logLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& line : m_log)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // ---- touches through the dispatcher --------------------------------------------------
    engine::TouchDispatcher& touches() { return engine::Director::instance().getTouchDispatcher(); }
    void tap(Vec2 p) {
        engine::Touch touch(1, p, p);
        touches().touchesBegan({&touch});
        touches().touchesEnded({&touch});
    }
    /// A touch from `from` to `to` in `steps` moves, then released.
    void drag(Vec2 from, Vec2 to, int steps = 8) {
        engine::Touch touch(1, from, from);
        touches().touchesBegan({&touch});
        for (int i = 1; i <= steps; ++i) {
            Vec2 p = from + (to - from) * (float(i) / float(steps));
            touch.moveTo(p, p);
            touches().touchesMoved({&touch});
        }
        touches().touchesEnded({&touch});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(1.0 / 60.0);
    }

    engine::Scene* m_scene = nullptr;
    std::vector<std::string> m_log;
    std::string m_scratch;

private:
    std::string m_previousRoot;
    engine::LogSink m_previousSink;
};

}  // namespace uitest
