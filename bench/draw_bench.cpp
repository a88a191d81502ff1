// Drawing a board-like frame on the headless software path: a 720 x 1280 background,
// 100 tiles of 72 x 72 with alpha, 30 other sprites (a few faded, a few rotated) and 10
// labels. "Ours" goes through the engine's SDL renderer; the baseline is the plain use of
// SDL (every quad through SDL_RenderCopyEx with its own alpha and colour modulation).

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

/// A surface like a loaded PNG: 32-bit RGBA, a disc of colour (alpha 0 in the corners)
/// unless `opaque`.
SDL_Surface* makeImage(int w, int h, Uint8 r, Uint8 g, Uint8 b, bool opaque) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            Uint8 alpha = opaque ? 255 : (dx * dx + dy * dy < 0.25f ? 255 : 0);
            Uint8 shade = Uint8(200 + 55 * y / h);
            pixels[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, Uint8(r * shade / 255), Uint8(g * shade / 255),
                            Uint8(b * shade / 255), alpha);
        }
    }
    return surface;
}

struct Quad {
    int image;            // index into the images
    engine::Size size;    // points
    engine::Vec2 centre;  // scene points
    float rotation;       // degrees, clockwise
    Uint8 opacity;
};

struct Frame {
    std::vector<SDL_Surface*> images;
    std::vector<Quad> quads;

    Frame() {
        images.push_back(makeImage(kWidth, kHeight, 40, 90, 160, true));  // background
        const Uint8 colours[5][3] = {
            {230, 60, 60}, {240, 200, 40}, {160, 80, 200}, {60, 190, 90}, {60, 120, 230}};
        for (const auto& c : colours)
            images.push_back(makeImage(72, 72, c[0], c[1], c[2], false));
        images.push_back(makeImage(120, 60, 250, 250, 250, false));  // buttons
        images.push_back(makeImage(48, 48, 255, 220, 120, false));   // icons
        images.push_back(makeImage(200, 40, 255, 255, 255, false));  // labels

        quads.push_back({0, {720, 1280}, {360, 640}, 0, 255});
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                quads.push_back({1 + (r * 7 + c * 3) % 5,
                                 {72, 72},
                                 {72.f * c + 36, 72.f * r + 36 + 200},
                                 0,
                                 255});
            }
        }
        for (int i = 0; i < 30; ++i) {
            bool button = i < 12;
            float rotation = (i % 10 == 9) ? 15.f * float(i) : 0.f;  // 3 rotated
            Uint8 opacity = (i % 6 == 5) ? 160 : 255;                // 5 faded
            quads.push_back({button ? 6 : 7,
                             button ? engine::Size(120, 60) : engine::Size(48, 48),
                             {60.f + 130.f * (i % 5), 960.f + 60.f * float(i / 5)},
                             rotation,
                             opacity});
        }
        for (int i = 0; i < 10; ++i) {
            quads.push_back(
                {8, {200, 40}, {110.f + 250.f * (i % 3), 1100.f + 45.f * (i / 3)}, 0, 255});
        }
    }
    ~Frame() {
        for (SDL_Surface* s : images)
            SDL_FreeSurface(s);
    }
};

/// The node-to-world transform of a quad: rotation about its centre, origin bottom-left.
engine::AffineTransform transformOf(const Quad& q) {
    float radians = -q.rotation * float(M_PI) / 180.f;
    float cs = std::cos(radians), sn = std::sin(radians);
    engine::AffineTransform t{cs, sn, -sn, cs, q.centre.x, q.centre.y};
    engine::AffineTransform toCorner{1, 0, 0, 1, -q.size.width / 2, -q.size.height / 2};
    return t.concat(toCorner);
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

std::vector<engine::RefPtr<engine::Texture>> texturesOf(const Frame& frame) {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    for (SDL_Surface* image : frame.images) {
        textures.emplace_back(
            engine::Texture::createWithSurface(SDL_DuplicateSurface(image), "bench"));
    }
    engine::AutoreleasePool::instance().drain();
    return textures;
}

void drawWithEngine(engine::SdlRenderer& renderer, const Frame& frame,
                    const std::vector<engine::RefPtr<engine::Texture>>& textures) {
    renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
    for (const Quad& q : frame.quads) {
        engine::Texture* texture = textures[size_t(q.image)];
        engine::Rect source(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh()));
        renderer.drawTexture(texture, source, q.size, transformOf(q),
                             engine::Color4B(255, 255, 255, q.opacity));
    }
    renderer.endFrame();
}

void BM_DrawFrameOurs(benchmark::State& state) {
    Frame frame;
    Target target;
    std::vector<engine::RefPtr<engine::Texture>> textures = texturesOf(frame);
    engine::SdlRenderer renderer(target.renderer);
    for (auto _ : state)
        drawWithEngine(renderer, frame, textures);
}

void BM_DrawFrameBaseline(benchmark::State& state) {
    Frame frame;
    Target target;
    std::vector<SDL_Texture*> textures;
    for (SDL_Surface* image : frame.images) {
        textures.push_back(SDL_CreateTextureFromSurface(target.renderer, image));
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const Quad& q : frame.quads) {
            SDL_Texture* texture = textures[size_t(q.image)];
            SDL_SetTextureAlphaMod(texture, q.opacity);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_FRect dst{q.centre.x - q.size.width / 2,
                          float(kHeight) - q.centre.y - q.size.height / 2, q.size.width,
                          q.size.height};
            SDL_RenderCopyExF(target.renderer, texture, nullptr, &dst, double(q.rotation), nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(target.renderer);
    }
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
}

// The window path: the same frame through the engine's renderer into a real window (under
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
        Frame frame;
        std::vector<engine::RefPtr<engine::Texture>> textures = texturesOf(frame);
        {
            engine::SdlRenderer renderer(sdl);
            for (auto _ : state)
                drawWithEngine(renderer, frame, textures);
        }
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
