// SPDX-License-Identifier: MIT
// The pause dialog over a level being played: the board is saved at once, OK leaves for the
// menu, from which the saved board can be continued.

#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Tabbix/PauseLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;
using PauseOverGameTest = LaunchedGameTest;

TEST_F(PauseOverGameTest, SavesTheBoardAndLeavesForTheMenu) {
    Launch();
    auto* menu = Child<CenterLayer>(kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    Press(menu->m_pBtnStartGame);
    Frames(1);
    ASSERT_EQ(Child<CenterLayer>(kTagCenterLayer), nullptr);
    auto* game = Child<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil([&] { return game->isPauseEnabled(); }, 60 * 20));

    TabbixNativePauseRequest();
    Frames(10);
    auto* pause = Child<PauseLayer>(kTagPauseLayer);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->m_pTtfWords->getString(), getPStringData()->GetData(145));
    const std::string saved = engine::Settings::instance().getStringForKey("save_cur_stars");
    EXPECT_EQ(saved.size(), 100u);
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("pause_lv"), 1);

    Press(pause->m_pBtnOk);
    Frames(1);
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), nullptr);
    EXPECT_EQ(Child<TabbixLayer>(kTagTabbixLayer), nullptr);
    menu = Child<CenterLayer>(kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 0);
    EXPECT_TRUE(menu->m_pBtnContinue->isEnabled());

    Press(menu->m_pBtnContinue);  // the saved board comes back
    Frames(1);
    game = Child<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Child<CenterLayer>(kTagCenterLayer), nullptr);
}

// Over a result dialog the dialog records that result: a failed level forgets the board
// and keeps its level; a passed level clears the earlier failure.
TEST_F(PauseOverGameTest, RecordsTheResultOnScreen) {
    for (const bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "passed" : "failed");
        TearDown();
        SetUp();
        Launch();
        TabbixDataMgr* record = getTabbixDataMgr();
        record->setFailLv(3);
        record->setFailScore(2000);
        if (passed) {
            record->setSuccessLv(2);
            record->setSuccessScore(3000);
        }
        auto* menu = Child<CenterLayer>(kTagCenterLayer);
        ASSERT_NE(menu, nullptr);
        menu->SwitchControl(true);
        Press(menu->m_pBtnContinue);
        Frames(1);
        // The flags the level's end would have set; reopening a result leaves them as they are.
        if (passed) {
            auto* win = Child<GameWin>(kTagGameWin);
            ASSERT_NE(win, nullptr);
            win->SetPassReached(true);
        } else {
            auto* fail = Child<GameFailLayer>(kTagGameFail);
            ASSERT_NE(fail, nullptr);
            fail->SetDismissed(false);
        }
        record->saveCurStarsToFile("stale");

        TabbixNativePauseRequest();
        Frames(10);
        ASSERT_NE(Child<PauseLayer>(kTagPauseLayer), nullptr);
        auto& store = engine::Settings::instance();
        EXPECT_EQ(store.getIntegerForKey("fail_curlv"), passed ? 0 : 3);
        EXPECT_EQ(store.getStringForKey("save_cur_stars"), passed ? "stale" : "");
    }
}

}  // namespace
