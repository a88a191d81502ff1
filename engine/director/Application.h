// SPDX-License-Identifier: MIT
#pragma once
// What a program built on the engine implements. The backend calls these on the main
// thread, one at a time.

#include "engine/input/Key.h"

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    /// In a window, before it opens (the store is open, the window system started): work
    /// that other threads can do meanwhile, such as decoding the first screen's images.
    /// Threads must not start before this: starting the window system may fork a process.
    virtual void applicationWillOpenWindow() {}
    /// After the window (or headless target), audio and store are ready. Returns false to
    /// stop at once.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Minimised or lost focus.
    virtual void applicationDidEnterBackground() = 0;
    /// Back from the background.
    virtual void applicationWillEnterForeground() = 0;
    /// Escape on the desktop, Back on a phone: the platform asks the program to pause.
    virtual void applicationDidRequestPause() = 0;
    /// A key went down (repeats of a held key are not passed on). By default Escape and
    /// Back are the pause request and other keys do nothing.
    virtual void applicationDidPressKey(Key key) {
        if (key == Key::Escape || key == Key::Back)
            applicationDidRequestPause();
    }
};

}  // namespace engine
