// SPDX-License-Identifier: MIT
#pragma once
// The one director: runs the scene, owns the frame loop's services (scheduler, action
// manager, touch dispatcher, clock) and the mapping between the window ("view", pixels,
// origin top-left) and the scene (design points, origin bottom-left).
//
// Display: the design resolution (the application sets it; 720 x 1280 until then) is stretched to
// the frame (window) size with the exact-fit policy: each axis scaled on its own (scaleX = frame.w
// / design.w, scaleY = frame.h / design.h). The visible size is then the design size and the
// visible origin (0, 0).
//
// One frame (`mainLoop(dt)`): the backend has already delivered input; then timers,
// actions and per-frame updates; then drawing (when a renderer is set); then the
// autorelease pool drains.

#include <functional>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/director/Clock.h"
#include "engine/scene/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

class Renderer;
class Scene;

class Director {
public:
    static Director& instance();

    // ---- scene --------------------------------------------------------------------------
    /// Makes `scene` the running scene (retained); the previous one exits.
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return m_scene.get(); }
    /// Asks the backend to end the program after this frame (the store is already flushed).
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }

    // ---- display ------------------------------------------------------------------------
    void setDesignResolution(Size design);
    /// The window's drawable size in pixels.
    void setFrameSize(Size frame);
    Size getFrameSize() const { return m_frame; }
    Size getDesignResolution() const { return m_design; }
    Size getVisibleSize() const { return m_design; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return m_design; }
    float getScaleX() const { return m_frame.width / m_design.width; }
    float getScaleY() const { return m_frame.height / m_design.height; }
    /// A view point (window pixels, origin top-left) to scene points (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// A scene point to a view point.
    Vec2 convertToUI(Vec2 scenePoint) const;
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool) {}

    // ---- frame --------------------------------------------------------------------------
    /// Runs one frame of `dt` seconds (see the header comment).
    void mainLoop(double dt);
    /// Pauses timers, actions, per-frame updates and the background music (the clock still
    /// advances). Pausing a paused director, or resuming a running one, does nothing.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Where frames are drawn; null draws nothing. Not owned.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Draws the running scene into `renderer` now (used for screenshots).
    void drawScene(Renderer& renderer);
    /// What each frame starts from, and what fills the bars around a letterboxed frame.
    void setClearColor(Color4B color) { m_clearColor = color; }
    Color4B getClearColor() const { return m_clearColor; }
    uint64_t frameCount() const { return m_frames; }
    /// Seconds the backend may wait before the next frame without changing what happens:
    /// 0 while an action runs, else the time to the earliest timer or per-frame update
    /// with work, and infinity when nothing is due (only input can change the scene then).
    /// Read after a frame; the frame that ends the wait gets the whole waited time as dt.
    double secondsUntilFrameWanted() const;

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actions; }
    TouchDispatcher& getTouchDispatcher() { return m_touches; }
    Clock& getClock() { return m_clock; }

    /// Ends the scene and frees everything the director holds (at exit and in tests).
    void reset();

private:
    Director();
    RefPtr<Scene> m_scene;
    // The one place the engine states a design size; everything else asks the director.
    Size m_design{720.f, 1280.f};
    Size m_frame{720.f, 1280.f};
    double m_interval = 1.0 / 60.0;
    Color4B m_clearColor{0, 0, 0, 255};
    bool m_paused = false;
    bool m_endRequested = false;
    uint64_t m_frames = 0;
    Renderer* m_renderer = nullptr;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touches;
    Clock m_clock;
};

}  // namespace engine
