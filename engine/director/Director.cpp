// SPDX-License-Identifier: MIT
#include "engine/director/Director.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

constexpr uint64_t kEffectSeed = 0x7AB81C5EEDull;

}  // namespace

Director::Director() {
    Random::engine().seed(kEffectSeed);
}

Director& Director::instance() {
    // Never destroyed: nodes freed during exit still reach the scheduler and action manager.
    static Director* director = new Director();
    return *director;
}

void Director::runWithScene(Scene* scene) {
    if (scene == m_scene.get())
        return;
    RefPtr<Scene> previous = m_scene;
    m_scene = scene;
    if (previous) {
        if (previous->isRunning())
            previous->onExit();
        previous->cleanup();
    }
    if (m_scene && !m_scene->isRunning())
        m_scene->onEnter();
}

void Director::setDesignResolution(Size design) {
    if (design.width > 0.f && design.height > 0.f)
        m_design = design;
}

void Director::setFrameSize(Size frame) {
    if (frame.width > 0.f && frame.height > 0.f)
        m_frame = frame;
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return Vec2(viewPoint.x / getScaleX(), m_design.height - viewPoint.y / getScaleY());
}

Vec2 Director::convertToUI(Vec2 scenePoint) const {
    return Vec2(scenePoint.x * getScaleX(), (m_design.height - scenePoint.y) * getScaleY());
}

void Director::mainLoop(double dt) {
    m_clock.advance(dt);
    if (!m_paused) {
        float frameTime = float(dt);
        // Actions that the timers start begin counting with the next frame, as timers
        // scheduled by a timer do: the tick happens at the end of this frame's time.
        m_actions.setHoldingNewActions(true);
        m_scheduler.update(frameTime);
        m_actions.setHoldingNewActions(false);
        m_actions.update(frameTime);
        m_scheduler.updateNodes(frameTime);
    }
    if (m_renderer)
        drawScene(*m_renderer);
    AutoreleasePool::instance().drain();
    ++m_frames;
}

double Director::secondsUntilFrameWanted() const {
    if (m_paused)
        return std::numeric_limits<double>::infinity();
    if (m_actions.hasRunningActions())
        return 0.0;
    return std::min(m_scheduler.secondsToNextUpdate(), m_scheduler.secondsToNextTimer());
}

void Director::pause() {
    if (m_paused)
        return;
    m_paused = true;
    m_scheduler.setPaused(true);
    m_actions.setPaused(true);
    Audio::instance().pauseBackgroundMusic();
}

void Director::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    m_scheduler.setPaused(false);
    m_actions.setPaused(false);
    Audio::instance().resumeBackgroundMusic();
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(m_clearColor);
    if (m_scene)
        m_scene->visit(renderer, AffineTransform(), 255);
    renderer.endFrame();
}

void Director::reset() {
    if (m_scene) {
        RefPtr<Scene> scene = std::move(m_scene);
        if (scene->isRunning())
            scene->onExit();
        scene->cleanup();
    }
    AutoreleasePool& pool = AutoreleasePool::instance();
    pool.drain();
    // Dropping actions and timers frees what their callbacks captured; that may free nodes,
    // whose destructors reach back here, so each step drains and the services go last.
    {
        ActionManager dropped;
        std::swap(dropped, m_actions);
    }
    pool.drain();
    {
        Scheduler dropped;
        std::swap(dropped, m_scheduler);
    }
    pool.drain();
    m_touches = TouchDispatcher();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    pool.drain();

    m_paused = false;
    m_endRequested = false;
    m_frames = 0;
    m_renderer = nullptr;
    m_clock = Clock();
    Random::engine().seed(kEffectSeed);
}

}  // namespace engine
