// SPDX-License-Identifier: MIT
#pragma once
// Shared set-up of the engine core tests: a fresh director with a running scene, frames of
// exactly 1/60 s, and a capture of log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace coretest {

constexpr double kFrame = 1.0 / 60.0;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setDesignResolution(engine::Size(720.f, 1280.f));
        director.setFrameSize(engine::Size(720.f, 1280.f));
        m_scene = engine::Scene::create();
        director.runWithScene(m_scene);
        m_previousSink =
            engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }

    void TearDown() override {
        engine::setLogSink(m_previousSink);
        engine::Director::instance().reset();
    }

public:
    /// Runs `n` frames of the director's loop.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kFrame);
    }

    engine::Scene* scene() const { return m_scene; }
    const std::vector<std::string>& logLines() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    engine::Scene* m_scene = nullptr;
    std::vector<std::string> m_log;
    engine::LogSink m_previousSink;
};

}  // namespace coretest
