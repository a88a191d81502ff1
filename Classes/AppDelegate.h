#pragma once
// The game's application object: the launch sequence, the background and foreground
// events, and the pause request of the platform.

#include "engine/director/Application.h"

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidRequestPause() override;
};

/// The platform's pause request: asks the root layer (scene tag 10) to open or update the
/// pause dialog; does nothing without a running scene or root layer.
void TabbixNativePauseRequest();
