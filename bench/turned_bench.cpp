// SPDX-License-Identifier: MIT
// The main menu's turning glow (a 240 x 240 disc of translucent rays) drawn as the window's
// software path draws it at 972 x 1728: 1.35 times its size, half a degree further each
// frame, over an opaque backdrop. The turned draw alone, without the frame around it; the
// paced one sleeps 15 ms before each draw, as the window's loop does between frames, so that
// the draw starts with its image no longer in the caches (the target is filled again just
// before, as the window restores the background under the glow).

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/platform/sdl/TurnedDraw.h"

namespace {

constexpr float kScale = 1.35f;
constexpr int kArea = 460;  // the turned disc's bounds, with room

void turnGlow(benchmark::State& state, bool paced) {
    const std::string path = std::string(TABBIX_ASSETS_FOR_BENCH) + "/ui_cat/light2.png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* image =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!image) {
        state.SkipWithError("no glow image");
        return;
    }
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kArea, kArea, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target, nullptr, 0xff6a5acdu);
    const engine::TurnedSource source(image, SDL_Rect{0, 0, image->w, image->h});
    const float centre = 0.5f * float(kArea);
    int frame = 0;
    for (auto _ : state) {
        if (paced) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            // The window restores the background under the area just before.
            SDL_FillRect(target, nullptr, 0xff6a5acdu);
            state.ResumeTiming();
        }
        // Target point (x, y) maps to the image point turned about the area's centre.
        const float radians = float(frame++) * 0.5f * 3.14159265f / 180.f;
        const float c = std::cos(radians) / kScale, s = std::sin(radians) / kScale;
        const engine::ImageMapping mapping{0.5f * float(image->w) - c * centre - s * centre, c,  s,
                                           0.5f * float(image->h) + s * centre - c * centre, -s, c};
        engine::drawTurned(source, target, SDL_Rect{0, 0, kArea, kArea}, mapping, 255, 255, 255,
                           255);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(image);
}

void BM_TurningGlow(benchmark::State& state) {
    turnGlow(state, false);
}
BENCHMARK(BM_TurningGlow)->Unit(benchmark::kMicrosecond);

// 200 draws: 3 s of sleeping.
void BM_TurningGlowPaced(benchmark::State& state) {
    turnGlow(state, true);
}
BENCHMARK(BM_TurningGlowPaced)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
