// SPDX-License-Identifier: MIT
// The keyboard's focus ring over the menu and the dialogs: it starts on the button a
// player most likely wants and moves over the buttons a tap would press, and only those.

#include <set>
#include <string>
#include <vector>

#include "Interface/Keys/KeyboardPlay.h"
#include "Interface/Tabbix/PauseLayer.h"
#include "engine/platform/NodeLookup.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;

class KeysFocusTest : public LaunchedGameTest {
protected:
    std::string Focused() {
        engine::Node* focus = m_app.keyboard().focusedButton();
        return focus ? focus->getName() : "";
    }
    void Key(engine::Key key) {
        m_app.applicationDidPressKey(key);
        Frames(1);
    }
};

TEST_F(KeysFocusTest, TabGoesRoundTheEnabledButtonsOfTheMenuOnly) {
    Launch();
    auto* menu = Child<engine::Node>(kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    auto* cont =
        dynamic_cast<engine::ControlButton*>(engine::findTopmostVisibleNamed(menu, "btn_continue"));
    ASSERT_NE(cont, nullptr);
    ASSERT_FALSE(cont->isEnabled());  // nothing to continue in a fresh store

    // The first Tab shows the ring where it starts; nothing is pressed.
    Key(engine::Key::Tab);
    EXPECT_EQ(Focused(), "btn_startgame");
    std::vector<std::string> seen{Focused()};
    for (int i = 0; i < 20 && seen.size() < 30; ++i) {
        Key(i % 2 ? engine::Key::Tab : engine::Key::Down);
        seen.push_back(Focused());
    }
    const std::set<std::string> distinct(seen.begin(), seen.end());
    EXPECT_EQ(distinct.count("btn_continue"), 0u);
    EXPECT_EQ(distinct.count(""), 0u);
    // Every enabled button of the stand-in menu is reached: seven buttons and the quick
    // offer's picture button.
    for (const char* name :
         {"btn_startgame", "btn_shop", "btn_coin", "btn_gift", "btn_reward", "btn_help", "btn_set"})
        EXPECT_EQ(distinct.count(name), 1u) << name;
    // Up goes back the way Tab came.
    const std::string here = Focused();
    Key(engine::Key::Tab);
    Key(engine::Key::Up);
    EXPECT_EQ(Focused(), here);
}

TEST_F(KeysFocusTest, PauseDialogStartsOnOkAndEscapeCancelsIt) {
    Launch();
    m_app.applicationDidRequestPause();
    Frames(10);
    ASSERT_NE(Child<PauseLayer>(kTagPauseLayer), nullptr);
    Key(engine::Key::Tab);
    EXPECT_EQ(Focused(), "btn_ok");
    Key(engine::Key::Right);
    EXPECT_EQ(Focused(), "btn_cancel");
    Key(engine::Key::Escape);
    Frames(2);
    EXPECT_EQ(Child<PauseLayer>(kTagPauseLayer), nullptr);
    // Back on the menu, the ring is at once where it starts there.
    EXPECT_EQ(Focused(), "btn_startgame");
}

TEST_F(KeysFocusTest, EnterPressesTheFocusedButton) {
    Launch();
    Key(engine::Key::Return);  // New Game, the menu's start
    Frames(2);
    EXPECT_NE(Child<engine::Node>(kTagTabbixLayer), nullptr);
    EXPECT_EQ(Child<engine::Node>(kTagCenterLayer), nullptr);
}

}  // namespace
