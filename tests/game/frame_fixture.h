#pragma once
// A launched game in a fresh store and a fixed time of day, driven frame by frame. Layout
// files come from the assets; a layout the assets do not have yet is replaced by a small
// stand-in with the members and selectors the screen binds.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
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

inline const char* StandInLayout(const std::string& name) {
    static const struct {
        const char* name;
        const char* xml;
    } kLayouts[] = {
        {"CenterLayer", R"(<layout class="CenterLayer">
  <button name="btn_startgame" image="ui_cat/btn_green.png" selector="on_startgame" x="360" y="700"/>
  <button name="btn_continue" image="ui_cat/btn_blue.png" selector="on_continue" x="360" y="560"/>
  <button name="btn_shop" image="ui_cat/btn_orange.png" selector="on_shop" x="360" y="420"/>
  <button name="btn_coin" image="ui_cat/btn_plus.png" selector="on_coin" x="620" y="1200"/>
  <button name="btn_gift" image="ui_cat/btn_gift.png" selector="on_gift" x="100" y="300"/>
  <button name="btn_reward" image="ui_cat/btn_reward.png" selector="on_reward" x="250" y="300"/>
  <button name="btn_help" image="ui_cat/btn_help.png" selector="on_help" x="400" y="300"/>
  <button name="btn_set" image="ui_cat/btn_blue.png" selector="on_set" x="600" y="150"/>
  <sprite name="sp_setpao" image="ui_cat/btn_set.png" x="600" y="150"/>
  <sprite name="sp_light2" image="ui_cat/light2.png" x="250" y="300"/>
  <bmlabel name="bmf_coin" font="fonts/tabbix_w.fnt" text="" x="560" y="1200"/>
  <bmlabel name="bmf_highscore" font="fonts/tabbix_w.fnt" text="" x="360" y="1000"/>
  <label name="ttf_id" font="Arial" size="24" text="" x="360" y="1240"/>
</layout>)"},
        {"HelpLayer", R"(<layout class="HelpLayer">
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="640" y="1160"/>
</layout>)"},
        {"PauseLayer", R"(<layout class="PauseLayer">
  <label name="ttf_words" font="Arial" size="30" text="" x="360" y="700"/>
  <button name="btn_ok" image="ui_cat/btn_green.png" selector="on_ok" x="240" y="560"/>
  <button name="btn_cancel" image="ui_cat/btn_red.png" selector="on_cancel" x="480" y="560"/>
</layout>)"},
        {"CoinShowLayer", R"(<layout class="CoinShowLayer">
  <button name="btn_reback" image="ui_cat/btn_buy.png" selector="on_reback" x="360" y="560"/>
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="600" y="900"/>
</layout>)"},
        {"ShopLayer", R"(<layout class="ShopLayer">
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="640" y="1160"/>
  <button name="btn_buy1" image="ui_cat/btn_buy.png" selector="on_buy1" x="360" y="900"/>
  <button name="btn_buy2" image="ui_cat/btn_buy.png" selector="on_buy2" x="360" y="640"/>
  <button name="btn_buy3" image="ui_cat/btn_buy.png" selector="on_buy3" x="360" y="380"/>
</layout>)"},
        {"GhostLayer", R"(<layout class="GhostLayer">
  <button name="btn_reback1" image="ui_cat/btn_buy.png" selector="on_reback1" x="360" y="560"/>
  <button name="btn_close1" image="ui_cat/btn_close.png" selector="on_close1" x="600" y="900"/>
</layout>)"},
        {"CoinLayer", R"(<layout class="CoinLayer">
  <button name="btn_close" image="ui_cat/btn_close.png" selector="on_close" x="640" y="1200"/>
</layout>)"},
        {"CoinItem", R"(<layout class="CoinItem" width="300" height="340">
  <button name="btn_coinbuy" image="ui_cat/btn_buy.png" selector="on_coinbuy" x="0" y="-120"/>
  <bmlabel name="money_count" font="fonts/tabbix_w.fnt" text="layout" x="0" y="60"/>
  <bmlabel name="money_count2" font="fonts/tabbix_w.fnt" text="layout" x="0" y="10"/>
  <sprite name="sp_coin" image="ui_cat/coin_1.png" x="0" y="110"/>
  <sprite name="sp_dec" image="ui_cat/icon_giftdec_hot.png" x="100" y="140"/>
</layout>)"},
    };
    for (const auto& layout : kLayouts)
        if (name == layout.name)
            return layout.xml;
    return nullptr;
}

class LaunchedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.Open("frame", kEpoch,
                                 {"CenterLayer", "HelpLayer", "PauseLayer", "CoinShowLayer",
                                  "ShopLayer", "GhostLayer", "CoinLayer", "CoinItem"},
                                 StandInLayout));
    }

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
