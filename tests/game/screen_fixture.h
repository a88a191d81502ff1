// SPDX-License-Identifier: MIT
#pragma once
// A running scene holding a game screen made without its layout (TabbixLayer::create())
// under tag 17, in a fresh store and at a fixed time of day, driven frame by frame. The
// dialogs the screen reads come from the real assets and layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/GameTypes.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/ControlButton.h"
#include "scratch_world.h"

namespace screen_test {

constexpr int64_t kEpoch = 1700000000;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.Open("screen", kEpoch));
        auto& director = engine::Director::instance();
        getPStringData()->LoadConf();
        engine::Scene* scene = engine::Scene::create();
        director.runWithScene(scene);
        m_screen = TabbixLayer::create();
        ASSERT_NE(m_screen, nullptr);
        scene->addChild(m_screen, 2, kTagTabbixLayer);
    }

    void TearDown() override { m_world.Close(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(1.0 / 60);
    }

    /// Frames until `seconds` of frame time have passed since the last call's end.
    void Seconds(double seconds) { Frames(int(std::lround(seconds * 60.0))); }

    engine::Scene* Scene() const { return engine::Director::instance().getRunningScene(); }

    template <class T>
    T* Child(int tag) const {
        return Scene() ? Scene()->getChildByTagAs<T>(tag) : nullptr;
    }

    TabbixDataMgr* Record() const { return getTabbixDataMgr(); }

    /// Replaces the string table with these rows (key, text).
    static void UseTexts(const std::vector<std::pair<int, std::string>>& rows) {
        std::string xml = "<data>";
        for (const auto& [key, text] : rows)
            xml += "<Param Key=\"" + std::to_string(key) + "\" Name=\"" + text + "\"/>";
        xml += "</data>";
        ASSERT_TRUE(getPStringData()->LoadStringData(xml));
    }

    /// Releases the button as a tap inside it would: nothing while it is disabled.
    static void Press(engine::ControlButton* button) {
        ASSERT_NE(button, nullptr);
        if (button->isEnabled())
            button->sendActionsForControlEvent(engine::ControlEvent::TouchUpInside);
    }

    TabbixLayer* m_screen = nullptr;  // owned by the scene
    ScratchWorld m_world;
};

}  // namespace screen_test
