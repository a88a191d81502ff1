// SPDX-License-Identifier: MIT
#pragma once
// The game's application object: the launch sequence, the background and foreground
// events, the pause request of the platform and its keys.

#include <memory>

#include "engine/director/Application.h"

class KeyboardPlay;

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;
    /// Starts decoding the main menu's images on worker threads: the menu built at launch
    /// takes them instead of decoding them.
    void applicationWillOpenWindow() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidRequestPause() override;
    /// Keyboard play (Interface/Keys/KeyboardPlay.h); Escape without a dialog to close
    /// is the pause request.
    void applicationDidPressKey(engine::Key key) override;
    KeyboardPlay& keyboard() { return *m_keyboard; }

private:
    std::unique_ptr<KeyboardPlay> m_keyboard;
};

/// The platform's pause request: asks the root layer (scene tag 10) to open or update the
/// pause dialog; does nothing without a running scene or root layer.
void TabbixNativePauseRequest();
