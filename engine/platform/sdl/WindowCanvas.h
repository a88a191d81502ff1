// SPDX-License-Identifier: MIT
#pragma once
// The game window and what draws into it, made once. Two paths:
// - software: the engine's software renderer draws straight into the window's surface, and
//   a frame presents only the areas it drew (SDL_UpdateWindowSurfaceRects). The window is
//   made without OpenGL, so no GL driver is loaded at all.
// - accelerated: SDL's GPU renderer draws into a texture kept between frames, copied to the
//   screen on each present. The window is made for OpenGL from the start, so SDL does not
//   re-create it when the renderer is attached.
// Automatic picks the software path where the GPU renderer would be a software rasteriser
// anyway (no GPU render node, or LIBGL_ALWAYS_SOFTWARE): there, redrawing a few changed
// areas on the CPU costs a fraction of a full-window GL frame.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Types.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Viewport.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class WindowCanvas {
public:
    /// Makes the window with `makeWindow`, given the SDL window flags the chosen path
    /// needs, then its renderer. Null (logged) when no window can be made.
    using WindowMaker = std::function<SDL_Window*(uint32_t extraFlags)>;
    static std::unique_ptr<WindowCanvas> open(const WindowMaker& makeWindow, RendererChoice choice);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    SDL_Window* window() const { return m_window; }
    /// Draws into the window; replaced after a size change on the software path (null when
    /// the resized window gave no surface).
    SdlRenderer* renderer() { return m_renderer.get(); }
    bool accelerated() const { return m_accelerated; }
    /// The window's size in screen coordinates and its drawable size in pixels.
    void readGeometry(Size& windowSize, Size& drawableSize) const;
    /// Follows a window event: a new size gets a new surface; an exposed window is drawn
    /// whole with the next frame. True when the renderer object was replaced.
    bool handleWindowEvent(const SDL_Event& event);
    /// Where in the window the design area is drawn (no size: all of it); kept for the
    /// renderers made later.
    void setViewport(const Viewport& viewport);

private:
    WindowCanvas() = default;
    bool openSoftware();
    bool openAccelerated();
    void closeRenderers();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_accelerated = false;
    Viewport m_viewport;
};

/// The path Automatic takes on this machine.
bool preferAcceleratedRenderer();

}  // namespace engine
