#pragma once
// A running scene holding a game screen made without its layout (TabbixLayer::create())
// under tag 17, in a fresh store and at a fixed time of day, driven frame by frame. The
// dialogs the screen reads come from the assets; a layout the assets lack is replaced by a
// small stand-in with the members and selectors the dialog binds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct StandIn {
    const char* name;
    const char* xml;
};

inline const StandIn kStandIns[] = {
    {"GameWin", R"(<layout class="GameWin">
  <button name="btn_next" image="ui_cat/btn_green.png" selector="on_next" x="360" y="400"/>
  <button name="btn_weixin" image="ui_cat/btn_share.png" selector="on_weixin" x="160" y="400"/>
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="620" y="1000"/>
  <sprite name="sp_win1" image="ui_cat/star_gold.png" x="200" y="800"/>
  <sprite name="sp_win2" image="ui_cat/star_gold.png" x="360" y="850"/>
  <sprite name="sp_win3" image="ui_cat/star_gold.png" x="520" y="800"/>
  <bmlabel name="bmf_gamescore" font="fonts/tabbix_w.fnt" text="" x="360" y="650"/>
  <bmlabel name="bmf_mission" font="fonts/tabbix_w.fnt" text="" x="360" y="950"/>
</layout>)"},
    {"GameFail", R"(<layout class="GameFailLayer">
  <button name="btn_retry" image="ui_cat/btn_green.png" selector="on_retry" x="360" y="400"/>
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="620" y="1000"/>
  <sprite name="sp_effectright" image="ui_cat/fail_fx_right.png" x="600" y="700"/>
  <sprite name="sp_effectleft" image="ui_cat/fail_fx_left.png" x="120" y="700"/>
  <bmlabel name="bmf_mission" font="fonts/tabbix_w.fnt" text="" x="360" y="950"/>
  <bmlabel name="bmf_count" font="fonts/tabbix_w.fnt" text="" x="360" y="600"/>
</layout>)"},
    {"AwardScore", R"(<layout class="AwardScoreLayer">
  <bmlabel name="bmf_scoe" font="fonts/lunkomissionfont.fnt" text="0" x="360" y="700"/>
</layout>)"},
    {"CoinShowLayer", R"(<layout class="CoinShowLayer">
  <button name="btn_reback" image="ui_cat/btn_buy.png" selector="on_reback" x="360" y="560"/>
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="600" y="900"/>
</layout>)"},
    {"CenterLayer", R"(<layout class="CenterLayer">
  <bmlabel name="bmf_coin" font="fonts/tabbix_w.fnt" text="" x="560" y="1200"/>
</layout>)"},
    {"TabbixLayer", R"(<layout class="TabbixLayer">
  <bmlabel name="bmf_coin" font="fonts/tabbix_w.fnt" text="" x="560" y="1200"/>
</layout>)"},
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> layouts;
        for (const StandIn& standIn : kStandIns)
            layouts.push_back(standIn.name);
        ASSERT_TRUE(m_world.Open("screen", kEpoch, layouts, [](const std::string& name) {
            for (const StandIn& standIn : kStandIns)
                if (name == standIn.name)
                    return standIn.xml;
            return static_cast<const char*>(nullptr);
        }));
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
