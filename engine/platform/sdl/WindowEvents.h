#pragma once
// Maps SDL events of the game window to the engine: the left mouse button is touch 0,
// Escape and the Back key ask the application to pause, minimising or losing the focus
// sends it to the background (and back), a size change re-fits the design area, and
// SDL_QUIT ends the run.

#include <functional>

#include "engine/base/Types.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PointerInput.h"

union SDL_Event;

namespace engine {

class Application;

class WindowEvents {
public:
    explicit WindowEvents(Application& app) : m_app(app), m_lifecycle(app) {}

    /// The window's size in screen coordinates (mouse events) and its drawable size in
    /// pixels (the frame the design area is stretched to). Sets the director's frame size.
    void setWindowGeometry(Size windowSize, Size drawableSize);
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

    Application& m_app;
    AppLifecycle m_lifecycle;
    PointerInput m_pointer;
    Size m_window{720.f, 1280.f};
    Size m_drawable{720.f, 1280.f};
    GeometrySource m_geometrySource;
};

}  // namespace engine
