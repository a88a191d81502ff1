// SPDX-License-Identifier: MIT
#pragma once
// A headless driver's hands in the page (the game's autoplay started by "?autoplay=N"):
// taps and presses go through a pointer of their own into the same touch dispatcher as a
// finger; the page's own events keep working alongside.

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Runner.h"

namespace engine {

class BrowserControl : public HeadlessControl {
public:
    explicit BrowserControl(Application& app) : m_app(app), m_lifecycle(app) {}

    /// `viewPoint` is in the frame's pixels, origin top-left, as Director::convertToUI gives
    /// it (headless, where the frame is the 720 x 1280 design area, the two are the same).
    void tap(Vec2 viewPoint) override;
    bool press(const std::string& name) override;
    void pauseRequest() override;
    void key(Key key) override;
    void enterBackground() override { m_lifecycle.enterBackground(); }
    void enterForeground() override { m_lifecycle.enterForeground(); }
    /// A page writes no files: false, with a log line.
    bool shot(const std::string& path) override;

private:
    Application& m_app;
    AppLifecycle m_lifecycle;
    PointerInput m_pointer;
};

}  // namespace engine
