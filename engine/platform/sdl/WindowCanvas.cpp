// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/WindowCanvas.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace engine {

// Opens a window and attaches a renderer to it, trying the GPU first when that path is chosen and
// falling back to software drawing in the same window. The path must be settled before the window
// is made, because it decides the window's flags. After that, m_accelerated tells the event
// handling which path is live: a size change rebuilds the software renderer over a new surface,
// while the GPU renderer stays and only forgets its kept frame. The viewport is stored apart from
// the renderer so that it outlives each rebuild.
bool preferAcceleratedRenderer() {
#ifdef __linux__
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all count as not asking for software; "1" or other text ends the search
    // here.
    if (software && *software && std::strcmp(software, "0") != 0)
        return false;
    // Mesa exposes every GPU as a render node; without one, OpenGL is a CPU rasteriser.
    for (int node = 128; node < 136; ++node) {
        std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), F_OK) == 0)
            return true;
    }
    return false;
#else
    return true;
#endif
}

std::unique_ptr<WindowCanvas> WindowCanvas::open(const WindowMaker& makeWindow,
                                                 RendererChoice choice) {
    bool accelerated = choice == RendererChoice::Accelerated ||
                       (choice == RendererChoice::Automatic && preferAcceleratedRenderer());
    // The constructor is private, so std::make_unique could not call it. On the failing returns
    // below, the destructor closes whatever was already opened.
    std::unique_ptr<WindowCanvas> canvas(new WindowCanvas);
    canvas->m_window = makeWindow(accelerated ? SDL_WINDOW_OPENGL : 0);
    if (!canvas->m_window) {
        log("window: cannot open the window: %s", SDL_GetError());
        return nullptr;
    }
    if (accelerated && canvas->openAccelerated())
        return canvas;
    // Logged before openSoftware() makes further SDL calls, which could replace the error text of
    // the GPU attempt.
    if (accelerated)
        log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    if (canvas->openSoftware())
        return canvas;
    log("window: cannot draw into the window: %s", SDL_GetError());
    return nullptr;
}

WindowCanvas::~WindowCanvas() {
    // Renderers go before the window they draw into.
    closeRenderers();
    if (m_window)
        SDL_DestroyWindow(m_window);
}

void WindowCanvas::closeRenderers() {
    m_renderer.reset();  // its SDL textures belong to m_sdlRenderer
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
}

bool WindowCanvas::openAccelerated() {
    // SDL reads this hint as each texture is created, so it is set before there is a renderer to
    // create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_sdlRenderer = SDL_CreateRenderer(
        m_window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!m_sdlRenderer)
        return false;
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer);
    m_renderer->setKeepFrameInTexture(true);
    m_accelerated = true;
    return true;
}

bool WindowCanvas::openSoftware() {
    // Does nothing on the first opening; after a resize it drops the renderer bound to the old
    // surface.
    closeRenderers();
    // Left alone, SDL backs a window surface with a GPU renderer (and re-creates the
    // window for it): the X server's shared-memory image is the plain, cheap path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    m_sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!m_sdlRenderer)
        return false;
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, surface);
    m_renderer->setSpanImagesAlways(true);
    m_renderer->setViewport(m_viewport);
    // The presenter holds the window handle itself, which stays valid because the destructor
    // closes the renderer first.
    SDL_Window* window = m_window;
    m_renderer->setPresenter([window](const std::vector<PixelRect>* areas) {
        // Null means the whole window is presented, unlike an empty list, which names no area.
        if (!areas) {
            SDL_UpdateWindowSurface(window);
            return;
        }
        std::vector<SDL_Rect> rects;
        rects.reserve(areas->size());
        for (const PixelRect& a : *areas)
            rects.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
    });
    m_accelerated = false;
    return true;
}

void WindowCanvas::setViewport(const Viewport& viewport) {
    m_viewport = viewport;
    if (m_renderer)
        m_renderer->setViewport(viewport);
}

void WindowCanvas::readGeometry(Size& windowSize, Size& drawableSize) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    windowSize = Size(float(w), float(h));
    int pw = 0, ph = 0;
    // Without a renderer, or when the query fails, one pixel per screen coordinate is assumed.
    if (!m_sdlRenderer || SDL_GetRendererOutputSize(m_sdlRenderer, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    drawableSize = Size(float(pw), float(ph));
}

bool WindowCanvas::handleWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!m_accelerated) {
                // The old surface is gone: a renderer over the new one.
                if (!openSoftware())
                    log("window: cannot draw into the resized window: %s", SDL_GetError());
                // True even after a failure: the old renderer is gone by then, so a pointer kept
                // from renderer() is stale either way.
                return true;
            }
            m_renderer->forgetKeptFrame();
            return false;
        case SDL_WINDOWEVENT_EXPOSED:
            // A failed software rebuild leaves no renderer, hence the check; m_accelerated is set
            // only once one exists, so the GPU branch above needs none.
            if (m_renderer)
                m_renderer->forgetKeptFrame();
            return false;
        default:
            return false;
    }
}

}  // namespace engine
