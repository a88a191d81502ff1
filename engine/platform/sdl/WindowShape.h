// SPDX-License-Identifier: MIT
#pragma once
// The game window as a desktop window: it opens where it was last time when that still
// fits a screen (else as large as the design's aspect allows in the usable area of the
// first display), keeps the design's aspect when the player resizes it, toggles fullscreen
// and remembers its place in the store when the run ends.

#include <cstdint>

#include "engine/base/Types.h"
#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace engine {

class WindowShape {
public:
    /// Opens the window (resizable, high-density aware, with SDL window flags `extraFlags`
    /// besides); null with a log line on failure.
    SDL_Window* open(const char* title, Size design, bool fullscreen, uint32_t extraFlags = 0);
    /// After a size change: brings a plain window (neither fullscreen nor maximised) back
    /// to the design's aspect, the side the player dragged leading.
    void keepAspect(Size window);
    void toggleFullscreen();
    /// Stores the window's place (the place it had before fullscreen, when it is there).
    void remember();

private:
    bool isPlain() const;
    WindowRect current() const;
    WindowRect largestOnDisplayOf() const;

    SDL_Window* m_window = nullptr;
    Size m_design;
    WindowRect m_windowed;  // the last place and size as a plain window
};

}  // namespace engine
