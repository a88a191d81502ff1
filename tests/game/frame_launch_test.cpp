// SPDX-License-Identifier: MIT
#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Tabbix/PauseLayer.h"
#include "Launch/TimerLayer.h"
#include "User/Item.h"
#include "engine/layout/LayoutReader.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;
using FrameTest = LaunchedGameTest;

// Launch() runs one frame, so both layers must already be on the scene after it. The menu's z
// order of 1 puts it above the root layer's 0.
TEST_F(FrameTest, LaunchPutsTheRootLayerAndTheMenuOnTheScene) {
    Launch();
    ASSERT_NE(Scene(), nullptr);
    auto* root = Child<TimerLayer>(kTagTimerLayer);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getZOrder(), 0);
    EXPECT_NE(root->GetFrameCache(), nullptr);
    auto* menu = Child<CenterLayer>(kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 1);
    EXPECT_EQ(engine::Director::instance().getDesignResolution().width, 720.f);
    EXPECT_EQ(engine::Director::instance().getDesignResolution().height, 1280.f);
    EXPECT_TRUE(CSingleton<Item>::Exists());
}

// A request does not open the dialog at once. At 1/60 s a frame, 3 frames make 0.05 s and the next
// 6 bring it to 0.15 s, so the two checks stand on either side of the 0.1 s delay.
TEST_F(FrameTest, PauseRequestOpensOneDialogAndOnlyResetsItsWords) {
    Launch();
    const std::string quit = getPStringData()->GetData(146);
    const std::string leave = getPStringData()->GetData(145);
    // If both texts were the same, the word checks below would pass whichever one the dialog
    // chose.
    ASSERT_NE(quit, leave) << "texts 145 and 146 should differ";

    TabbixNativePauseRequest();
    Frames(3);  // 0.05 s: not yet
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), nullptr);
    Frames(6);  // past 0.1 s
    auto* pause = Child<PauseLayer>(kTagPauseLayer);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getZOrder(), 100);
    ASSERT_NE(pause->m_pTtfWords, nullptr);
    EXPECT_EQ(pause->m_pTtfWords->getString(), quit);

    // A text that is neither of the two: the label already shows the quit words, so only a changed
    // label proves that the second request writes them again.
    pause->m_pTtfWords->setString("changed");
    TabbixNativePauseRequest();
    Frames(10);
    EXPECT_EQ(CountChildren(kTagPauseLayer), 1);
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), pause);
    EXPECT_EQ(pause->m_pTtfWords->getString(), quit);

    // Without the menu (a game is showing) the dialog asks whether to leave the level.
    Scene()->removeChildByTag(kTagCenterLayer);
    // The dialog from the first request is still open, so this request changes the words of that
    // same object and `pause` stays valid.
    TabbixNativePauseRequest();
    Frames(10);
    EXPECT_EQ(CountChildren(kTagPauseLayer), 1);
    EXPECT_EQ(pause->m_pTtfWords->getString(), leave);
}

TEST_F(FrameTest, PauseDialogOverTheMenu) {
    Launch();
    TabbixNativePauseRequest();
    Frames(10);
    auto* pause = Child<PauseLayer>(kTagPauseLayer);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->hasTargetedTouch());
    EXPECT_EQ(pause->m_pBtnOk->getTouchPriority(), -1130);

    Press(pause->m_pBtnOk);  // over the menu: quits, the dialog stays
    EXPECT_TRUE(engine::Director::instance().isEndRequested());
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), pause);

    // OK left the dialog open, so its Cancel button can still be pressed. After the frame `pause`
    // is no longer used; the dialog is looked up by tag instead.
    Press(pause->m_pBtnCancel);
    Frames(1);
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), nullptr);
    EXPECT_NE(Child<CenterLayer>(kTagCenterLayer), nullptr);
}

// Covers both things a request needs: a running scene, then the root layer on it. Ten frames
// outlast the 0.1 s delay, so a dialog opened late by either request would be found.
TEST_F(FrameTest, PauseRequestWithoutSceneOrRootDoesNothing) {
    TabbixNativePauseRequest();  // no scene yet
    Launch();
    Scene()->removeChildByTag(kTagTimerLayer);
    TabbixNativePauseRequest();
    Frames(10);
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), nullptr);
}

TEST_F(FrameTest, BackgroundPausesAndForegroundResumes) {
    Launch();
    m_app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::instance().isPaused());
    m_app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());
}

// Reads the dialog from a small layout without launching the game. A sprite carries the name of a
// button field, while the second button is right in kind but names a selector the dialog does not
// have; neither stops the layout from loading.
TEST_F(FrameTest, MemberOfTheWrongKindIsLoggedAndLeftUnset) {
    engine::RefPtr<engine::NodeLoaderLibrary> library =
        engine::NodeLoaderLibrary::newDefaultLibrary();
    // The reader can build a PauseLayer root only once its loader is registered, so this comes
    // before the read.
    library->registerNodeLoader("PauseLayer", PauseLayerLoader::loader());
    engine::LayoutReader reader(library);
    auto* pause = dynamic_cast<PauseLayer*>(reader.readNodeGraphFromString(
        R"(<layout class="PauseLayer"><sprite name="btn_ok" image="ui_cat/btn_green.png"/>
           <button name="btn_cancel" image="ui_cat/btn_red.png" selector="on_nothing"/></layout>)",
        "wrong-kind"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->m_pBtnOk, nullptr);
    EXPECT_NE(pause->m_pBtnCancel, nullptr);
    EXPECT_TRUE(Logged("PauseLayer.cpp"));
    EXPECT_FALSE(pause->onResolveControlSelector(pause, "on_nothing"));
    EXPECT_TRUE(pause->onResolveControlSelector(pause, "on_ok"));
}

}  // namespace
