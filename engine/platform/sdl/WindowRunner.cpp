// runWindowed: the game in a resizable portrait SDL2 window (WindowShape keeps its shape and
// place), drawn in the largest frame of the design's aspect, paced at the director's frame
// interval with real elapsed time.

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Share.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/platform/sdl/WindowShape.h"

namespace engine {

namespace {

// A frame after a stall (a dragged window, a debugger) counts as at most this long, so
// the game does not jump.
constexpr double kLongestFrameSeconds = 0.1;
constexpr int kBackgroundWaitMilliseconds = 100;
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    WindowShape shape;
    SDL_Window* window =
        shape.open("Tabbix", Director::instance().getDesignResolution(), options.fullscreen);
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
        // The game draws in the largest centred frame of its aspect, bars around it.
        events.setKeepDesignAspect(true);
        events.setFrameListener(
            [&renderer](const ViewTransform& view) { renderer->setViewport(view.viewport()); });
        events.setResizeHandler([&shape](Size size) { shape.keepAspect(size); });
        events.setFullscreenToggle([&shape] { shape.toggleFullscreen(); });
        Size windowSize, drawable;
        readGeometry(window, sdlRenderer, windowSize, drawable);
        events.setWindowGeometry(windowSize, drawable);
        director.setRenderer(renderer.get());

        setShareSink([](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) == 0)
                return true;
            log("share: the clipboard refused the text: %s", SDL_GetError());
            return false;
        });
        if (app.applicationDidFinishLaunching())
            frameLoop(events);
        setShareSink(nullptr);

        shape.remember();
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
