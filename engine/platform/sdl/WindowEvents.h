// SPDX-License-Identifier: MIT
#pragma once
// Maps SDL events of the game window to the engine: the left mouse button (or the
// first finger on a touch screen) is touch 0,
// keys of the engine's table go to the application (Escape and Back ask it to pause unless
// it handles them), F11 asks the window to toggle fullscreen, minimising or losing the
// focus sends the program to the background (and back), a size change re-fits the design
// area, and SDL_QUIT ends the run.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/Types.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/ViewTransform.h"

union SDL_Event;

namespace engine {

class Application;

class WindowEvents {
public:
    explicit WindowEvents(Application& app) : m_app(app), m_lifecycle(app) {}

    /// The window's size in screen coordinates (mouse events) and its drawable size in
    /// pixels. Sets the director's frame size: the whole drawable, or with the design
    /// aspect kept the centred viewport of that aspect.
    void setWindowGeometry(Size windowSize, Size drawableSize);
    /// Keeps the design's aspect inside the drawable (bars around it take no touches).
    void setKeepDesignAspect(bool keep);
    /// Where the frame sits in the window; the renderer draws into its viewport.
    const ViewTransform& view() const { return m_view; }
    /// Called when F11 asks to toggle fullscreen, and after each size change with the new
    /// window size (the runner keeps the window's shape there).
    void setFullscreenToggle(std::function<void()> toggle) {
        m_toggleFullscreen = std::move(toggle);
    }
    void setResizeHandler(std::function<void(Size window)> handler) {
        m_resized = std::move(handler);
    }
    /// Called whenever the frame's place in the window may have changed.
    void setFrameListener(std::function<void(const ViewTransform&)> listener) {
        m_frameChanged = std::move(listener);
    }
    /// Handles one event; false when it asks the program to quit.
    bool handle(const SDL_Event& event);
    /// Reads the window's current geometry on a size change (the event carries only the
    /// window size); without one, the drawable is taken to be the window size.
    using GeometrySource = std::function<void(Size& window, Size& drawable)>;
    void setGeometrySource(GeometrySource source) { m_geometrySource = std::move(source); }
    /// True while the window is minimised or without focus.
    bool inBackground() const { return m_lifecycle.inBackground(); }

private:
    Vec2 toViewPixels(int x, int y) const;
    void handleWindowEvent(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);

    Application& m_app;
    AppLifecycle m_lifecycle;
    PointerInput m_pointer;
    void handleKey(const SDL_Event& event);
    void frameMayHaveMoved();

    ViewTransform m_view;
    std::optional<int64_t> m_finger;  ///< the finger that is touch 0, while it is down
    GeometrySource m_geometrySource;
    std::function<void()> m_toggleFullscreen;
    std::function<void(Size)> m_resized;
    std::function<void(const ViewTransform&)> m_frameChanged;
};

}  // namespace engine
