// SPDX-License-Identifier: MIT
#pragma once
// Turns the platform's window states into the application's background and foreground
// events, each transition delivered once: the program is in the background while its
// window is minimised or has lost the focus.

namespace engine {

class Application;

class AppLifecycle {
public:
    explicit AppLifecycle(Application& app) : m_app(app) {}
    void setMinimized(bool minimized);
    void setFocused(bool focused);
    /// As if the window were minimised / restored and focused (scripted runs).
    void enterBackground() { setMinimized(true); }
    void enterForeground();
    bool inBackground() const { return m_minimized || !m_focused; }

private:
    void deliver(bool wasInBackground);
    Application& m_app;
    bool m_minimized = false;
    bool m_focused = true;
};

}  // namespace engine
