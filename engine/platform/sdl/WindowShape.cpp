// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/WindowShape.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/Settings.h"

namespace engine {

namespace {

WindowRect usableBounds(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
            // No display to ask: a display of the design size.
            const Size design = Director::instance().getDesignResolution();
            r = SDL_Rect{0, 0, int(design.width), int(design.height)};
        }
    }
    return WindowRect{r.x, r.y, r.w, r.h};
}

/// A remembered place that still lies on one of the displays.
bool onSomeDisplay(const WindowRect& window) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i)
        if (fitsInside(window, usableBounds(i)))
            return true;
    return false;
}

}  // namespace

SDL_Window* WindowShape::open(const char* title, Size design, bool fullscreen,
                              uint32_t extraFlags) {
    m_design = design;
    WindowRect place = largestDesignWindow(usableBounds(0), design);
    if (std::optional<WindowRect> remembered = loadWindowPlacement(Settings::instance())) {
        if (onSomeDisplay(*remembered))
            place = *remembered;
        else
            log("window: the remembered place no longer fits a screen; opening at the default");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
    WindowRect made = place;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the display's own size: without a window manager to apply fullscreen
        // (a bare X server) the window still covers the screen.
        SDL_Rect screen{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0)
            made = WindowRect{screen.x, screen.y, screen.w, screen.h};
    }
    m_window = SDL_CreateWindow(title, made.x, made.y, made.width, made.height, flags);
    if (!m_window)
        return nullptr;
    m_windowed = place;
    // Smaller than this the board's cats are a few pixels each: of no use to anyone.
    SDL_SetWindowMinimumSize(m_window, 90, 160);
    // With a window manager the frame adds to the height: take it off so the whole window
    // stays on the screen.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!fullscreen && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 &&
        top + bottom > 0) {
        const WindowRect usable = usableBounds(SDL_GetWindowDisplayIndex(m_window));
        if (place.height + top + bottom > usable.height) {
            WindowRect inner = usable;
            inner.height -= top + bottom;
            inner.width -= left + right;
            const WindowRect fitted = largestDesignWindow(inner, design);
            SDL_SetWindowSize(m_window, fitted.width, fitted.height);
        }
    }
    return m_window;
}

bool WindowShape::isPlain() const {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    return !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                      SDL_WINDOW_MINIMIZED));
}

WindowRect WindowShape::current() const {
    WindowRect r;
    SDL_GetWindowPosition(m_window, &r.x, &r.y);
    SDL_GetWindowSize(m_window, &r.width, &r.height);
    return r;
}

WindowRect WindowShape::largestOnDisplayOf() const {
    const int display = SDL_GetWindowDisplayIndex(m_window);
    return usableBounds(display < 0 ? 0 : display);
}

void WindowShape::keepAspect(Size window) {
    if (!m_window || !isPlain())
        return;  // fullscreen and maximised windows get bars instead
    WindowRect now = current();
    now.width = int(window.width);
    now.height = int(window.height);
    const WindowRect usable = largestOnDisplayOf();
    const WindowRect kept = keepAspectOnResize(m_windowed, now, m_design,
                                               Size(float(usable.width), float(usable.height)));
    m_windowed = kept;
    // A pixel either way is rounding; asking again would only make the window jitter.
    if (std::abs(kept.width - now.width) > 1 || std::abs(kept.height - now.height) > 1)
        SDL_SetWindowSize(m_window, kept.width, kept.height);
}

void WindowShape::toggleFullscreen() {
    if (!m_window)
        return;
    const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full && isPlain())
        m_windowed = current();
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("window: cannot switch fullscreen: %s", SDL_GetError());
}

void WindowShape::remember() {
    if (!m_window)
        return;
    WindowRect place = isPlain() ? current() : m_windowed;
    if (place.width > 0 && place.height > 0)
        saveWindowPlacement(Settings::instance(), place);
}

}  // namespace engine
