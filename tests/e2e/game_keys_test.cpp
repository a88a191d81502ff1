// SPDX-License-Identifier: MIT
// Keyboard play through scripted sessions: the board cursor taps exactly as a finger does,
// Escape closes what the screen opened, and the keys reach nothing a tap could not.

#include <gtest/gtest.h>

#include <string>

#include "Autoplay/Autoplay.h"
#include "game_session.h"

namespace {

using game::RanClean;
using game::Session;
using game::Shot;

constexpr const char* kStartLevel = "wait 0.5\npress btn_startgame\nwait 8\n";
// The board fills the bottom 720 x 720 of the screen (view points).
constexpr int kBoardTop = 560;

AutoplayChoice LargestGroupOfTheFirstDeal() {
    Session probe;
    EXPECT_TRUE(RanClean(probe.play(std::string(kStartLevel) + "press btn_pause\nwait 0.5\n")));
    int colors[10][10];
    game::BoardFromText(probe.text("save_cur_stars"), colors);
    return PickLargestGroup(colors);
}

/// Keys that bring the cursor from row 0, column 0 to (row, col); the first arrow of all
/// only shows the cursor there.
std::string CursorTo(int row, int col, bool shown = false) {
    std::string keys = shown ? "" : "key Up\n";
    for (int r = 0; r < row; ++r)
        keys += "key Up\n";
    for (int c = 0; c < col; ++c)
        keys += "key Right\n";
    return keys;
}

TEST(GameKeys, ArrowsAndEnterPopTheSameGroupAsATapOnThatCell) {
    const AutoplayChoice group = LargestGroupOfTheFirstDeal();
    ASSERT_GE(group.size, 2);
    const std::string after = "wait 3\npress btn_pause\nwait 0.5\n";

    Session tapped, keyed, spaced;
    ASSERT_TRUE(RanClean(tapped.play(kStartLevel + game::TapCell(group.row, group.col) + after)));
    ASSERT_TRUE(RanClean(
        keyed.play(kStartLevel + CursorTo(group.row, group.col) + "key Return\n" + after)));
    // Walking past the edges stops there; Space taps like Enter.
    std::string wander = "key Down\nkey Left\n";
    for (int i = 0; i < 12; ++i)
        wander += "key Left\nkey Down\n";
    ASSERT_TRUE(RanClean(spaced.play(kStartLevel + wander + CursorTo(group.row, group.col, true) +
                                     "key space\n" + after)));

    EXPECT_EQ(tapped.intOr("pause_score", -1), 5 * group.size * group.size);
    EXPECT_EQ(keyed.dump(), tapped.dump());
    EXPECT_EQ(spaced.dump(), tapped.dump());
}

TEST(GameKeys, TheColourKeyPaletteAndCursorRecolourTheChosenCell) {
    Session probe;
    ASSERT_TRUE(RanClean(probe.play(std::string(kStartLevel) + "press btn_pause\nwait 0.5\n")));
    const std::string dealt = probe.text("save_cur_stars");
    ASSERT_EQ(dealt.size(), 100u);
    // The third colour of the palette, on a cell of another colour.
    const char colour = '3';
    int row = 0, col = 0;
    while (dealt[size_t(row * 10 + col)] == colour)
        ++col;

    Session session;
    session.setInt("change_color_count", 1);
    ASSERT_TRUE(RanClean(session.play(std::string(kStartLevel) +
                                      "key 2\nwait 1\n"
                                      "key Left\nkey Right\nkey Right\nkey Right\nkey Left\n"
                                      "key Return\nwait 0.5\n" +
                                      CursorTo(row, col) +
                                      "key Return\nwait 3\n"
                                      "press btn_pause\nwait 0.5\n")));
    std::string expected = dealt;
    expected[size_t(row * 10 + col)] = colour;
    EXPECT_EQ(session.text("save_cur_stars"), expected);
    EXPECT_EQ(session.intOr("change_color_count", -1), 0);
}

// 1 and 3 press the hammer and shuffle buttons as a tap would: each uses the one tool in
// stock; without a stock or coins, the key only opens the coin offer, as the button does.
TEST(GameKeys, ToolKeysPressTheToolButtons) {
    const struct {
        const char* name;
        const char* stockKey;
        const char* toolKey;
        const char* then;  // what uses an armed tool
    } rows[] = {
        {"hammer", "hammer_count", "key 1\n", "wait 0.5\nkey Up\nkey Up\nkey Right\nkey Return\n"},
        {"shuffle", "item_reset_count", "key 3\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        session.setInt(row.stockKey, 1);
        ASSERT_TRUE(RanClean(session.play(std::string(kStartLevel) + row.toolKey + row.then +
                                          "wait 4\npress btn_pause\nwait 0.5\n")));
        EXPECT_EQ(session.intOr(row.stockKey, -1), 0);

        Session broke;  // no stock, no coins
        cli::Result offered =
            broke.play(std::string(kStartLevel) + row.toolKey + "wait 1\npress btn_reback\n");
        EXPECT_TRUE(RanClean(offered)) << "the coin offer did not open";
    }
}

TEST(GameKeys, TheCursorNeverShowsWithoutAKeyAndHidesOnATouch) {
    Session session;
    ASSERT_TRUE(
        RanClean(session.play(std::string(kStartLevel) + "shot plain.png\nkey Up\nshot cursor.png\n"
                                                         "tap 360 300\nshot touched.png\n")));
    Shot plain(session.file("plain.png")), cursor(session.file("cursor.png")),
        touched(session.file("touched.png"));
    ASSERT_TRUE(plain.loaded() && cursor.loaded() && touched.loaded());
    // The ring is drawn around the bottom-left cell only.
    EXPECT_GT(cursor.differingPixels(plain, 0, 1280 - 100, 100, 100), 200);
    EXPECT_EQ(cursor.differingPixels(plain, 100, kBoardTop, 620, 1280 - kBoardTop - 100), 0);
    EXPECT_EQ(touched.differingPixels(plain, 0, 1280 - 100, 100, 100), 0);
}

// Each row opens a dialog and presses Escape; the dialog's close or cancel button is
// pressed, so the name no longer shows (a `press` of it stops the script with status 2),
// and what the button leads to is there.
TEST(GameKeys, EscapePressesTheCloseOrCancelButtonOfEachDialog) {
    const struct {
        const char* name;
        const char* setUp;  // record keys set before the session: "KEY=N" or ""
        const char* open;   // script that opens the dialog
        const char* closeButton;
        const char* thenPress;  // a button of the screen that Escape returns to
    } rows[] = {
        {"help", "", "wait 0.5\npress btn_help\nwait 0.5\n", "btn_close", "btn_startgame"},
        {"coin shop", "", "wait 0.5\npress btn_shop\nwait 0.5\n", "btn_close", "btn_startgame"},
        {"coin offer", "", "wait 0.5\npress btn_coin\nwait 0.5\n", "btn_close", "btn_startgame"},
        {"gift shop", "", "wait 0.5\npress btn_gift\nwait 0.5\n", "btn_close", "btn_startgame"},
        {"reward", "", "wait 0.5\npress btn_reward\nwait 0.5\n", "btn_close1", "btn_startgame"},
        {"pause over the game", "",
         "wait 0.5\npress btn_startgame\nwait 8\npause-request\nwait 0.5\n", "btn_cancel",
         "btn_pause"},
        {"offer over the passed level", "success_lv=2", "wait 0.5\npress btn_continue\nwait 3\n",
         "btn_offerclose", "btn_next"},
        {"failed level", "fail_curlv=3", "wait 0.5\npress btn_continue\nwait 1\n", "btn_close",
         "btn_startgame"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        if (*row.setUp) {
            const std::string setUp = row.setUp;
            const size_t eq = setUp.find('=');
            session.setInt(setUp.substr(0, eq), std::stoi(setUp.substr(eq + 1)));
        }
        // Without the key the close button shows: the session reaches its end.
        ASSERT_TRUE(RanClean(
            session.play(std::string(row.open) + "press " + row.closeButton + "\nwait 1\n")));
        Session keyed;
        if (*row.setUp) {
            const std::string setUp = row.setUp;
            const size_t eq = setUp.find('=');
            keyed.setInt(setUp.substr(0, eq), std::stoi(setUp.substr(eq + 1)));
        }
        cli::Result closed =
            keyed.play(std::string(row.open) + "key Escape\nwait 1\npress " + row.thenPress +
                       "\nwait 0.2\npress " + row.closeButton + "\n");
        EXPECT_EQ(closed.status, 2) << closed.err;
        EXPECT_NE(closed.err.find(std::string("no visible node named \"") + row.closeButton),
                  std::string::npos)
            << closed.err;
    }
}

TEST(GameKeys, EscapeOverThePauseDialogReturnsToTheSameBoard) {
    Session session;
    ASSERT_TRUE(RanClean(session.play(std::string(kStartLevel) +
                                      "shot before.png\nkey Escape\nwait 0.5\nshot paused.png\n"
                                      "key Escape\nwait 0.5\nshot after.png\n")));
    Shot before(session.file("before.png")), paused(session.file("paused.png")),
        after(session.file("after.png"));
    ASSERT_TRUE(before.loaded() && paused.loaded() && after.loaded());
    EXPECT_GT(paused.differingPixels(before, 0, 0, 720, 1280), 10000);
    EXPECT_EQ(after.differingPixels(before, 0, kBoardTop, 720, 1280 - kBoardTop), 0);
    // The board the dialog saved when it opened is still the one on screen.
    EXPECT_EQ(session.text("save_cur_stars").size(), 100u);
}

}  // namespace
