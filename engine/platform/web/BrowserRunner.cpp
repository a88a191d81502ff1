// SPDX-License-Identifier: MIT
// runInBrowser: the window's event mapping (WindowEvents), renderer and audio over SDL2's
// browser backend, paced by requestAnimationFrame. What only a page has lives here: the
// canvas placed by fitPage on every resize, the back gesture as Escape, and a frame loop that
// the browser calls instead of one that blocks.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/PageFit.h"
#include "engine/platform/Runner.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/platform/web/BrowserControl.h"

// clang-format off
EM_JS(void, tabbix_page_size, (int* width, int* height), {
    HEAP32[width >> 2] = Math.max(1, Math.floor(window.innerWidth));
    HEAP32[height >> 2] = Math.max(1, Math.floor(window.innerHeight));
});

// SDL sets the canvas's pixel size (CSS size times the device pixel ratio) but keeps the
// CSS size of its first window: the page sets it with the place.
EM_JS(void, tabbix_place_canvas, (int x, int y, int width, int height), {
    const style = Module["canvas"].style;
    style.left = x + "px";
    style.top = y + "px";
    style.width = width + "px";
    style.height = height + "px";
});

// The first drawn frame ends the loading line (and tells tests when the menu is up).
EM_JS(void, tabbix_first_frame, (), {
    if (Module["onFirstFrame"])
        Module["onFirstFrame"]();
});
EM_JS(void, tabbix_driver_done, (int status), {
    if (Module["onDriverDone"])
        Module["onDriverDone"](status);
});
// clang-format on

namespace engine {

namespace {

constexpr double kLongestFrameSeconds = 0.1;

struct Page {
    Application* app = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<WindowEvents> events;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<BrowserControl> control;
    int driverFrames = 0;  // frames to run before the driver is asked again
    Uint64 last = 0;
    bool drewFirstFrame = false;
};

void driveFrame(Page& page) {
    if (!page.driver || page.driverFrames-- > 0)
        return;
    const int frames = page.driver->beforeFrames(*page.control);
    if (frames < 0) {
        page.driver.reset();
        tabbix_driver_done(-(frames + 1));
        return;
    }
    page.driverFrames = frames - 1;
}

void readGeometry(Page& page, Size& windowSize, Size& drawableSize) {
    int w = 0, h = 0;
    SDL_GetWindowSize(page.window, &w, &h);
    windowSize = Size(float(w), float(h));
    int pw = 0, ph = 0;
    if (SDL_GetRendererOutputSize(page.sdlRenderer, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    drawableSize = Size(float(pw), float(ph));
}

/// Sizes and places the canvas for the page as it is now. SDL makes the canvas's pixel size
/// the CSS size times the device pixel ratio, so the game is drawn sharp.
void placeCanvas(Page& page) {
    int pageWidth = 0, pageHeight = 0;
    tabbix_page_size(&pageWidth, &pageHeight);
    const Size design = Director::instance().getDesignResolution();
    Viewport rect = fitPage(pageWidth, pageHeight, int(design.width), int(design.height));
    if (rect.width <= 0 || rect.height <= 0)
        return;
    SDL_SetWindowSize(page.window, rect.width, rect.height);
    tabbix_place_canvas(rect.x, rect.y, rect.width, rect.height);
    Size windowSize, drawable;
    readGeometry(page, windowSize, drawable);
    page.events->setWindowGeometry(windowSize, drawable);
}

EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void* userData) {
    placeCanvas(*static_cast<Page*>(userData));
    return EM_FALSE;
}

void frame(void* userData) {
    Page& page = *static_cast<Page*>(userData);
    Director& director = Director::instance();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A page cannot close itself: a quit request (none comes from the page) is ignored.
        page.events->handle(event);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::clamp(double(now - page.last) / double(SDL_GetPerformanceFrequency()),
                                 0.0, kLongestFrameSeconds);
    page.last = now;
    // Hidden, the game stands still, as the window does in the background.
    if (page.events->inBackground())
        return;
    driveFrame(page);
    director.mainLoop(dt);
    if (!page.drewFirstFrame) {
        page.drewFirstFrame = true;
        tabbix_first_frame();
    }
}

}  // namespace

int runInBrowser(Application& app, const RunOptions& options,
                 std::unique_ptr<HeadlessDriver> driver) {
    // A finger is a finger: without this SDL adds a mouse event for each one, and a tap
    // would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("page: cannot start SDL video: %s", SDL_GetError());
        return 1;
    }
    auto* page = new Page;
    page->app = &app;
    page->window = SDL_CreateWindow("Tabbix", 0, 0, 360, 640, SDL_WINDOW_ALLOW_HIGHDPI);
    page->sdlRenderer =
        page->window ? SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (page->window && !page->sdlRenderer) {
        log("page: no WebGL renderer (%s); drawing in software", SDL_GetError());
        page->sdlRenderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!page->sdlRenderer) {
        log("page: cannot draw into the canvas: %s", SDL_GetError());
        return 1;
    }

    Director& director = Director::instance();
    director.getClock().reset(options.epoch ? TimeOfDay{*options.epoch, 0} : Clock::systemNow());
    Audio::instance().setBackend(MixerAudioBackend::open());
    page->renderer = std::make_unique<SdlRenderer>(page->sdlRenderer);
    page->driver = std::move(driver);
    page->control = std::make_unique<BrowserControl>(app);
    page->events = std::make_unique<WindowEvents>(app);
    page->events->setGeometrySource(
        [page](Size& windowSize, Size& drawable) { readGeometry(*page, windowSize, drawable); });
    director.setRenderer(page->renderer.get());

    if (!app.applicationDidFinishLaunching())
        return 1;
    placeCanvas(*page);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_FALSE, onPageResize);
    page->last = SDL_GetPerformanceCounter();
    // Frames come with the browser's animation frames; this call does not return.
    emscripten_set_main_loop_arg(frame, page, 0, 1);
    return 0;
}

}  // namespace engine

/// The phone's back gesture (the page re-arms its history entry): Escape, as in the window.
extern "C" EMSCRIPTEN_KEEPALIVE void tabbix_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}
