// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/WindowEvents.h"

#include <SDL.h>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlKeys.h"

namespace engine {

void WindowEvents::setWindowGeometry(Size windowSize, Size drawableSize) {
    if (windowSize.width <= 0 || windowSize.height <= 0)
        return;
    m_view.setGeometry(windowSize, drawableSize);
    frameMayHaveMoved();
}

void WindowEvents::setKeepDesignAspect(bool keep) {
    m_view.setKeepAspect(keep, Director::instance().getDesignResolution());
    frameMayHaveMoved();
}

void WindowEvents::frameMayHaveMoved() {
    Director::instance().setFrameSize(m_view.frameSize());
    if (m_frameChanged)
        m_frameChanged(m_view);
}

Vec2 WindowEvents::toViewPixels(int x, int y) const {
    // Mouse events are in screen coordinates; on a high-density display the drawable has
    // more pixels than that, and the frame may sit inside bars.
    return m_view.toFramePixels(Vec2(float(x), float(y)));
}

void WindowEvents::handleKey(const SDL_Event& event) {
    if (event.key.repeat)
        return;
    if (event.key.keysym.sym == SDLK_F11) {
        if (m_toggleFullscreen)
            m_toggleFullscreen();
        return;
    }
    if (std::optional<Key> key = keyFromSdl(event.key.keysym.sym))
        m_app.applicationDidPressKey(*key);
}

bool WindowEvents::handle(const SDL_Event& event) {
    // SDL may copy each finger into a mouse event as well; the finger event is the one
    // handled, so a tap arrives once.
    const bool mouseFromFinger =
        (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            ? event.button.which == SDL_TOUCH_MOUSEID
            : event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID;
    if (mouseFromFinger)
        return true;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press on a bar around the frame is on nothing of the game.
            if (event.button.button == SDL_BUTTON_LEFT &&
                m_view.insideFrame(Vec2(float(event.button.x), float(event.button.y)))) {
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
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        default:
            break;
    }
    return true;
}

void WindowEvents::handleFinger(const SDL_Event& event) {
    // The first finger down is the pointer until it lifts; others are ignored, as a second
    // mouse button is.
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Finger positions are fractions of the window.
    const Vec2 windowPoint(finger.x * m_view.windowSize().width,
                           finger.y * m_view.windowSize().height);
    const Vec2 point = m_view.toFramePixels(windowPoint);
    if (event.type == SDL_FINGERDOWN) {
        if (m_finger || m_pointer.isDown() || !m_view.insideFrame(windowPoint))
            return;
        m_finger = int64_t(finger.fingerId);
        m_pointer.press(point);
        return;
    }
    if (!m_finger || *m_finger != int64_t(finger.fingerId))
        return;
    if (event.type == SDL_FINGERMOTION) {
        m_pointer.move(point);
    } else {
        m_finger.reset();
        m_pointer.release(point);
    }
}

void WindowEvents::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Size window(float(event.window.data1), float(event.window.data2));
            Size drawable = window;
            if (m_geometrySource)
                m_geometrySource(window, drawable);
            setWindowGeometry(window, drawable);
            if (m_resized)
                m_resized(window);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // a browser page hidden (tab switched, phone locked)
            m_finger.reset();
            m_pointer.cancel();
            m_lifecycle.setMinimized(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_lifecycle.setMinimized(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_finger.reset();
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
