// SPDX-License-Identifier: MIT
// Drawing a praise banner (560 x 200, with alpha) as it shrinks from eight times its size to
// its own, one size per frame, onto the 720 x 1280 headless surface: SDL's nearest-pixel
// scaled blit against the engine's bilinear one, which the software path now uses. The
// banner is clipped to the screen at large scales, as in the game.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/sdl/LinearScale.h"

namespace {

struct Banner {
    SDL_Surface* image = nullptr;
    SDL_Surface* target = nullptr;
    Banner() {
        std::string path = std::string(TABBIX_ASSETS_FOR_BENCH) + "/image/combo_awesome.png";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target, nullptr, 0xff3b2a5au);
        if (image)
            SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    }
    ~Banner() {
        SDL_FreeSurface(image);
        SDL_FreeSurface(target);
    }
    /// The banner's screen rectangle at frame `i` of a 30-frame shrink from 8x to 1x.
    SDL_Rect at(int i) const {
        float scale = 8.f - 7.f * float(i % 30) / 29.f;
        int w = int(560 * scale), h = int(200 * scale);
        return SDL_Rect{360 - w / 2, 640 - h / 2, w, h};
    }
};

void BM_ShrinkingBannerNearest(benchmark::State& state) {
    Banner banner;
    if (!banner.image) {
        state.SkipWithError("no banner image");
        return;
    }
    SDL_Rect source{0, 0, banner.image->w, banner.image->h};
    int i = 0;
    for (auto _ : state) {
        SDL_Rect src = source, dst = banner.at(i++);
        SDL_BlitScaled(banner.image, &src, banner.target, &dst);
    }
}

void BM_ShrinkingBannerLinear(benchmark::State& state) {
    Banner banner;
    if (!banner.image) {
        state.SkipWithError("no banner image");
        return;
    }
    SDL_Rect source{0, 0, banner.image->w, banner.image->h};
    int i = 0;
    for (auto _ : state) {
        engine::blitScaledLinear(banner.image, source, banner.target, banner.at(i++), 255, 255, 255,
                                 255, true);
    }
}

}  // namespace

BENCHMARK(BM_ShrinkingBannerNearest)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShrinkingBannerLinear)->Unit(benchmark::kMillisecond)->MinTime(1.0);
