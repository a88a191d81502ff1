#include "engine/platform/sdl/WindowEvents.h"

#include <SDL.h>

#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace engine {

void WindowEvents::setWindowGeometry(Size windowSize, Size drawableSize) {
    if (windowSize.width <= 0 || windowSize.height <= 0)
        return;
    if (drawableSize.width <= 0 || drawableSize.height <= 0)
        drawableSize = windowSize;
    m_window = windowSize;
    m_drawable = drawableSize;
    Director::instance().setFrameSize(drawableSize);
}

Vec2 WindowEvents::toViewPixels(int x, int y) const {
    // Mouse events are in screen coordinates; on a high-density display the drawable has
    // more pixels than that.
    return Vec2(float(x) * m_drawable.width / m_window.width,
                float(y) * m_drawable.height / m_window.height);
}

bool WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                m_app.applicationDidRequestPause();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_pointer.press(toViewPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_pointer.isDown() && (event.motion.state & SDL_BUTTON_LMASK)) {
                m_pointer.move(toViewPixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_pointer.release(toViewPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        default:
            break;
    }
    return true;
}

void WindowEvents::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Size window(float(event.window.data1), float(event.window.data2));
            Size drawable = window;
            if (m_geometrySource)
                m_geometrySource(window, drawable);
            setWindowGeometry(window, drawable);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            m_pointer.cancel();
            m_lifecycle.setMinimized(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_lifecycle.setMinimized(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_pointer.cancel();
            m_lifecycle.setFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_lifecycle.setFocused(true);
            break;
        default:
            break;
    }
}

}  // namespace engine
