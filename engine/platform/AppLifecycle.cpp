// SPDX-License-Identifier: MIT
#include "engine/platform/AppLifecycle.h"

#include "engine/director/Application.h"

namespace engine {

// Every state change reads the combined background state first, updates the flags, then lets
// deliver compare old with new, so the application hears only of real transitions.
void AppLifecycle::setMinimized(bool minimized) {
    bool was = inBackground();
    m_minimized = minimized;
    deliver(was);
}

void AppLifecycle::setFocused(bool focused) {
    bool was = inBackground();
    m_focused = focused;
    deliver(was);
}

void AppLifecycle::enterForeground() {
    bool was = inBackground();
    // Both flags change before the single deliver, so leaving a minimised, unfocused window gives
    // one event.
    m_minimized = false;
    m_focused = true;
    deliver(was);
}

void AppLifecycle::deliver(bool wasInBackground) {
    bool now = inBackground();
    if (now == wasInBackground)
        return;
    if (now) {
        m_app.applicationDidEnterBackground();
    } else {
        m_app.applicationWillEnterForeground();
    }
}

}  // namespace engine
