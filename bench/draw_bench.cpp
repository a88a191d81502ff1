// SPDX-License-Identifier: MIT
// Drawing a board-like frame on the headless software path, from the game's own images: the
// 720 x 1280 background, 100 tiles of 72 x 72 with alpha, 30 other sprites (HUD, icons, tool
// buttons; a few stretched, two faded, one rotated) and 10 text labels.
//
// "Ours" is the engine's path: Director::drawScene through the SDL renderer into the
// headless surface. The baseline draws the very same quads with the plain use of SDL: every
// quad through SDL_RenderCopyExF after its own SDL_SetTextureAlphaMod/ColorMod, from
// textures made straight from the loaded images.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kRadiansToDegrees = 57.29577951308232f;

engine::Sprite* place(engine::Node* parent, const char* image, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (sprite) {
        sprite->setPosition(x, y);
        parent->addChild(sprite);
    }
    return sprite;
}

/// The board-like frame as a running scene.
void buildBoardScene() {
    engine::FileUtils::instance().setAssetRoot(TABBIX_ASSETS_FOR_BENCH);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    place(scene, "ui_cat/game_bg.png", 360, 640);

    const char* tiles[] = {"stars/red.png", "stars/yellow.png", "stars/purple.png",
                           "stars/green.png", "stars/blue.png"};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c)
            place(scene, tiles[(r * 7 + c * 3) % 5], 72.f * c + 36, 72.f * r + 36);
    }

    // 30 others: 12 icons, 4 buttons, a badge and a frame at scale 1; 9 stretched; 2 faded;
    // 1 rotated.
    const char* icons[] = {"ui_cat/icon_coin.png", "ui_cat/icon_trophy.png", "ui_cat/icon_life.png",
                           "ui_cat/btn_plus.png"};
    for (int i = 0; i < 12; ++i)
        place(scene, icons[i % 4], 40.f + 58.f * i, 1000);
    const char* buttons[] = {"ui_cat/btn_pause.png", "ui_cat/btn_tool_hammer.png",
                             "ui_cat/btn_tool_color.png", "ui_cat/btn_tool_shuffle.png"};
    for (int i = 0; i < 4; ++i)
        place(scene, buttons[i], 90.f + 180.f * i, 860);
    place(scene, "ui_cat/level_badge.png", 640, 1180);
    place(scene, "ui_cat/hud_frame.png", 560, 1080);
    for (int i = 0; i < 3; ++i) {
        if (auto frame = place(scene, "ui_cat/hud_frame.png", 130.f + 230.f * i, 1230))
            frame->setScale(1.8f, 1.f);
        if (auto socket = place(scene, "ui_cat/star_socket.png", 100.f + 80.f * i, 1130))
            socket->setScale(0.5f);
        if (auto star = place(scene, "ui_cat/star_gold.png", 100.f + 80.f * i, 1130))
            star->setScale(0.5f);
    }
    for (int i = 0; i < 2; ++i) {
        if (auto faded = place(scene, "ui_cat/btn_plus.png", 420.f + 70.f * i, 1130))
            faded->setOpacity(128);
    }
    if (auto spinning = place(scene, "ui_cat/icon_coin.png", 600, 1130))
        spinning->setRotation(30.f);

    const char* texts[] = {"Score", "12345", "Target", "1000", "Level 1",
                           "0",     "x3",    "x1",     "x2",   "Tap 2+ touching cats"};
    for (int i = 0; i < 10; ++i) {
        engine::LabelTTF* label = engine::LabelTTF::create(texts[i], "", i == 1 ? 48.f : 28.f);
        label->setPosition(120.f + 160.f * (i % 4), 760.f + 40.f * float(i / 4));
        scene->addChild(label);
    }
}

struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

/// Notes every quad the scene draws, so that the baseline can draw the same ones.
class RecordingRenderer : public engine::NullRenderer {
public:
    struct Quad {
        engine::Texture* texture;
        engine::Rect source;
        engine::Size size;
        engine::AffineTransform toWorld;
        engine::Color4B tint;
    };
    void drawTexture(engine::Texture* texture, const engine::Rect& source, engine::Size size,
                     const engine::AffineTransform& toWorld, engine::Color4B tint) override {
        engine::NullRenderer::drawTexture(texture, source, size, toWorld, tint);
        quads.push_back({texture, source, size, toWorld, tint});
    }
    std::vector<Quad> quads;
};

void BM_DrawFrameOurs(benchmark::State& state) {
    buildBoardScene();
    Target target;
    {
        engine::SdlRenderer renderer(target.renderer, target.surface);
        for (auto _ : state)
            engine::Director::instance().drawScene(renderer);
        state.counters["quads"] = renderer.drawCount();
    }
    engine::Director::instance().reset();
}

void BM_DrawFrameBaseline(benchmark::State& state) {
    buildBoardScene();
    RecordingRenderer recorder;
    engine::Director::instance().drawScene(recorder);
    Target target;
    // One SDL texture per image, made straight from the loaded surface.
    std::map<engine::Texture*, SDL_Texture*> made;
    std::vector<SDL_Texture*> textures;
    for (const auto& quad : recorder.quads) {
        SDL_Texture*& texture = made[quad.texture];
        if (!texture)
            texture = SDL_CreateTextureFromSurface(target.renderer, quad.texture->surface());
        textures.push_back(texture);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (size_t i = 0; i < recorder.quads.size(); ++i) {
            const auto& q = recorder.quads[i];
            SDL_SetTextureAlphaMod(textures[i], q.tint.a);
            SDL_SetTextureColorMod(textures[i], q.tint.r, q.tint.g, q.tint.b);
            float width = q.size.width * std::hypot(q.toWorld.a, q.toWorld.b);
            float height = q.size.height * std::hypot(q.toWorld.c, q.toWorld.d);
            engine::Vec2 centre =
                q.toWorld.apply(engine::Vec2(q.size.width / 2, q.size.height / 2));
            SDL_FRect dst{centre.x - width / 2, float(kHeight) - centre.y - height / 2, width,
                          height};
            SDL_Rect src{int(q.source.minX()), int(q.source.minY()), int(q.source.size.width),
                         int(q.source.size.height)};
            double angle = -std::atan2(q.toWorld.b, q.toWorld.a) * kRadiansToDegrees;
            SDL_RenderCopyExF(target.renderer, textures[i], &src, &dst, angle, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(target.renderer);
    }
    state.counters["quads"] = double(recorder.quads.size());
    for (auto& [texture, copy] : made)
        SDL_DestroyTexture(copy);
    engine::Director::instance().reset();
}

// The window path: the same scene through the engine's renderer into a real window (under
// Xvfb: Mesa's CPU rasteriser), sized as the game sizes it, without vsync. Skipped when no
// display can be opened.
void BM_DrawFrameWindow(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Rect usable{0, 0, kWidth, kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = int(usable.h * 0.9), width = height * 9 / 16;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl, &info);
        state.SetLabel(std::string(info.name) + " " + std::to_string(width) + "x" +
                       std::to_string(height));
        buildBoardScene();
        {
            engine::SdlRenderer renderer(sdl);
            for (auto _ : state)
                engine::Director::instance().drawScene(renderer);
        }
        engine::Director::instance().reset();
        SDL_DestroyRenderer(sdl);
    }
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_DrawFrameBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawFrameOurs)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
