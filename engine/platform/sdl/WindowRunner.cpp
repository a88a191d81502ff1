// SPDX-License-Identifier: MIT
// runWindowed: the game in a resizable portrait SDL2 window (WindowShape keeps its shape and
// place), drawn in the largest frame of the design's aspect, paced at the director's frame
// interval with real elapsed time; frames that change nothing are not drawn, and with
// nothing due the loop sleeps.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/FrameStats.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Share.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/WindowCanvas.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/platform/sdl/WindowShape.h"
#include "engine/render/ChangeTrackingRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A frame after a stall (a dragged window, a debugger) counts as at most this long, so
// the game does not jump.
constexpr double kLongestFrameSeconds = 0.1;
constexpr int kBackgroundWaitMilliseconds = 100;
constexpr double kLongestWaitSeconds = 1.0;

double secondsNow() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

/// Sleeps up to `seconds` (at most a second, so the loop looks around now and then), or
/// until an event arrives.
void waitForEvent(double seconds) {
    int milliseconds = int(std::ceil(std::min(seconds, kLongestWaitSeconds) * 1000.0));
    SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
}

/// Runs frames until the window closes or the director is asked to end. A frame that
/// changes nothing visible is not drawn; with nothing due the loop sleeps (FramePacing).
/// `afterFirstFrame` runs once the first frame is on the screen.
void frameLoop(WindowCanvas& canvas, WindowEvents& events, ChangeTrackingRenderer& tracker,
               bool printStats, const std::function<void()>& afterFirstFrame) {
    Director& director = Director::instance();
    FramePacing pacing(director.getAnimationInterval(), kLongestFrameSeconds);
    pacing.restart(secondsNow());
    FrameStats stats;
    double nextStatsLine = secondsNow() + 1.0;
    bool firstFrameShown = false;
    auto runFrame = [&](double now) {
        director.mainLoop(pacing.frameSeconds(now));
        pacing.frameRan(now, director.secondsUntilFrameWanted());
        stats.addFrame(secondsNow() - now, tracker.lastFrameDrawn(), tracker.lastFramePixels());
        if (!firstFrameShown && tracker.lastFrameDrawn()) {
            firstFrameShown = true;
            afterFirstFrame();
        }
    };
    std::vector<SDL_Event> arrived;
    while (!director.isEndRequested()) {
        arrived.clear();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            arrived.push_back(event);
        const bool input = !arrived.empty();
        // Input that ends a long wait: the waited time passes first, as it would have at the
        // frame rate, and what the input starts counts from its own frame on.
        if (input && pacing.waitToRunBeforeInput(secondsNow()))
            runFrame(secondsNow());
        bool quit = false;
        for (const SDL_Event& one : arrived) {
            if (canvas.handleWindowEvent(one))
                tracker.setTarget(canvas.renderer());
            if (!events.handle(one))
                quit = true;
        }
        if (quit)
            break;

        if (events.inBackground()) {
            // In the background the frame loop stands still: no frames, no drawing, only
            // waiting for the event that brings the window back.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMilliseconds);
            pacing.restart(secondsNow());
            continue;
        }
        if (input)
            pacing.inputArrived();

        double now = secondsNow();
        if (printStats && now >= nextStatsLine) {
            std::fprintf(stderr, "%s\n", stats.takeLine().c_str());
            std::fflush(stderr);
            nextStatsLine = std::max(nextStatsLine + 1.0, now);
        }
        double wait = pacing.secondsToWait(now);
        if (printStats)
            wait = std::min(wait, std::max(0.0, nextStatsLine - now));
        if (wait > 0.0) {
            waitForEvent(wait);
            continue;
        }
        runFrame(now);
    }
}

}  // namespace

int runWindowed(Application& app, const RunOptions& options) {
#ifdef __linux__
    // The engine takes no typed text, so the compose table of the X input method that SDL
    // opens serves nothing; Xlib's reading of the locale's (thousands of lines) was a tenth
    // of the time to the first frame. An empty one is read at once; a player's own stands.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: cannot start SDL video: %s", SDL_GetError());
        return 1;
    }
    // Only now: SDL's start may fork a helper (a D-Bus session's), and a fork while other
    // threads run can leave the child waiting for a lock that one of them held.
    app.applicationWillOpenWindow();
    WindowShape shape;
    Size design = Director::instance().getDesignResolution();
    std::unique_ptr<WindowCanvas> canvas = WindowCanvas::open(
        [&](uint32_t flags) { return shape.open("Tabbix", design, options.fullscreen, flags); },
        options.renderer);
    if (!canvas) {
        // The launch's images may still be decoding on SDL's threads: they end first.
        TextureCache::instance().removeAll();
        SDL_Quit();
        return 1;
    }

    Director& director = Director::instance();
    director.getClock().reset(options.epoch ? TimeOfDay{*options.epoch, 0} : Clock::systemNow());
    {
        ChangeTrackingRenderer tracker(canvas->renderer());
        WindowEvents events(app);
        WindowCanvas* window = canvas.get();
        events.setGeometrySource([window](Size& windowSize, Size& drawable) {
            window->readGeometry(windowSize, drawable);
        });
        // The game draws in the largest centred frame of its aspect, bars around it.
        events.setKeepDesignAspect(true);
        events.setFrameListener(
            [window](const ViewTransform& view) { window->setViewport(view.viewport()); });
        events.setResizeHandler([&shape](Size size) { shape.keepAspect(size); });
        events.setFullscreenToggle([&shape] { shape.toggleFullscreen(); });
        Size windowSize, drawable;
        canvas->readGeometry(windowSize, drawable);
        events.setWindowGeometry(windowSize, drawable);
        director.setRenderer(&tracker);

        setShareSink([](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) == 0)
                return true;
            log("share: the clipboard refused the text: %s", SDL_GetError());
            return false;
        });
        // Probing for a sound device can take a tenth of a second: it waits until the
        // menu is on the screen. Music asked for before then starts when the device opens.
        auto openAudio = [] { Audio::instance().setBackend(MixerAudioBackend::open()); };
        if (app.applicationDidFinishLaunching())
            frameLoop(*canvas, events, tracker, options.stats, openAudio);
        setShareSink(nullptr);

        shape.remember();
        // The scene ends while SDL is still up: its textures and labels free SDL objects.
        director.setRenderer(nullptr);
        director.reset();
    }
    Audio::instance().shutdown();
    canvas.reset();
    SDL_Quit();
    return 0;
}

}  // namespace engine
