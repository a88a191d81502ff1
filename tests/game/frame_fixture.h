// SPDX-License-Identifier: MIT
#pragma once
// A launched game in a fresh store and a fixed time of day, driven frame by frame, on the
// real assets and layouts.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Launch/AppDelegate.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/ControlButton.h"
#include "scratch_world.h"

namespace frame_test {

constexpr int64_t kEpoch = 1700000000;

class LaunchedGameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_world.Open("frame", kEpoch)); }

    void TearDown() override { m_world.Close(HasFailure() || std::getenv("TABBIX_TEST_LOG")); }

    void Launch() {
        ASSERT_TRUE(m_app.applicationDidFinishLaunching());
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(1.0 / 60);
    }

    /// Runs frames until `done` holds; false when it still does not after `maxFrames`.
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    engine::Scene* Scene() const { return engine::Director::instance().getRunningScene(); }

    template <class T>
    T* Child(int tag) const {
        return Scene() ? Scene()->getChildByTagAs<T>(tag) : nullptr;
    }

    int CountChildren(int tag) const {
        int count = 0;
        if (Scene())
            for (engine::Node* child : Scene()->getChildren())
                count += child->getTag() == tag;
        return count;
    }

    /// Releases the button as a tap inside it would.
    static void Press(engine::ControlButton* button) {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvent(engine::ControlEvent::TouchUpInside);
    }

    bool Logged(const std::string& text) const { return m_world.Logged(text); }

    AppDelegate m_app;
    ScratchWorld m_world;
};

}  // namespace frame_test
