// The pause dialog over a level being played: the board is saved at once, OK leaves for the
// menu, from which the saved board can be continued.

#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Tabbix/PauseLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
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

}  // namespace
