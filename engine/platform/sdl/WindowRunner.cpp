// runWindowed: the game in a resizable portrait SDL2 window, paced at the director's frame
// interval with real elapsed time.

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Runner.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowEvents.h"

namespace engine {

namespace {

// A frame after a stall (a dragged window, a debugger) counts as at most this long, so
// the game does not jump.
constexpr double kLongestFrameSeconds = 0.1;
constexpr int kBackgroundWaitMilliseconds = 100;
constexpr double kDisplayHeightShare = 0.9;

/// A 9:16 window of 90% of the usable display height.
void portraitWindowSize(int& width, int& height) {
    SDL_Rect usable;
    int displayHeight = 1280;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        displayHeight = usable.h;
    height = std::max(160, int(displayHeight * kDisplayHeightShare));
    width = height * 9 / 16;
}

void readGeometry(SDL_Window* window, SDL_Renderer* renderer, Size& windowSize,
                  Size& drawableSize) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    windowSize = Size(float(w), float(h));
    int pw = 0, ph = 0;
    if (SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    drawableSize = Size(float(pw), float(ph));
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

/// Runs frames until the window closes or the director is asked to end.
void frameLoop(WindowEvents& events) {
    Director& director = Director::instance();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!director.isEndRequested()) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            if (!events.handle(event))
                quit = true;
        }
        if (quit)
            break;

        if (events.inBackground()) {
            // In the background the frame loop stands still: no frames, no drawing, only
            // waiting for the event that brings the window back.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMilliseconds);
            last = SDL_GetPerformanceCounter();
            continue;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(double(now - last) / ticksPerSecond, 0.0, kLongestFrameSeconds);
        last = now;
        director.mainLoop(dt);

        // Without vsync (or with a faster display) wait out the rest of the frame.
        double interval = director.getAnimationInterval();
        double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        if (spent < interval) {
            SDL_Delay(Uint32((interval - spent) * 1000.0));
        }
    }
}

}  // namespace

int runWindowed(Application& app, const RunOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: cannot start SDL video: %s", SDL_GetError());
        return 1;
    }
    int width = 0, height = 0;
    portraitWindowSize(width, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("Tabbix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sdlRenderer = window ? createRenderer(window) : nullptr;
    if (!sdlRenderer) {
        log("window: cannot open the window: %s", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    Director& director = Director::instance();
    director.getClock().reset(options.epoch ? TimeOfDay{*options.epoch, 0} : Clock::systemNow());
    Audio::instance().setBackend(MixerAudioBackend::open());
    {
        auto renderer = std::make_unique<SdlRenderer>(sdlRenderer);
        WindowEvents events(app);
        events.setGeometrySource([window, sdlRenderer](Size& windowSize, Size& drawable) {
            readGeometry(window, sdlRenderer, windowSize, drawable);
        });
        Size windowSize, drawable;
        readGeometry(window, sdlRenderer, windowSize, drawable);
        events.setWindowGeometry(windowSize, drawable);
        director.setRenderer(renderer.get());

        if (app.applicationDidFinishLaunching())
            frameLoop(events);

        // The scene ends while SDL is still up: its textures and labels free SDL objects.
        director.setRenderer(nullptr);
        director.reset();
    }
    Audio::instance().shutdown();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace engine
