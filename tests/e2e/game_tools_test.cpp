// SPDX-License-Identifier: MIT
// The board's tools through the real game screen: a recolour that breaks the last group
// ends the level, and a second tap on a tool while its effect plays charges nothing.

#include <gtest/gtest.h>

#include "game_session.h"

namespace {

using game::CountLines;
using game::RanClean;
using game::Session;
using game::Shot;
using game::TapCell;

// Palette tiles sit at y 775 of the scene (505 in view points), to the left of the colour
// button at x 456: colour 2 (yellow) at x 274.
constexpr const char* kPickYellow = "tap 274 505\n";

TEST(GameTools, ARecolourThatLeavesNoGroupEndsTheLevel) {
    Session session;
    // Two reds and a purple: the reds are the only group.
    session.setString("save_cur_stars", "113" + std::string(97, '0'));
    session.setInt("pause_lv", 1);
    session.setInt("pause_score", 0);
    session.setInt("change_color_count", 1);

    cli::Result run = session.play(std::string("wait 0.5\npress btn_continue\nwait 0.5\n") +
                                   "press btn_usechange\nwait 0.7\n" + kPickYellow + "wait 0.5\n" +
                                   TapCell(0, 1) + "wait 8\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(session.intOr("change_color_count", -1), 0) << "the recolour was made";
    // Red, yellow, purple: three tiles left, a bonus of 1820 passes level 1.
    EXPECT_EQ(CountLines(run.err, "sound sounds/task_successful.mp3"), 1) << run.err;
    EXPECT_EQ(session.intOr("success_lv", 0), 1);
    EXPECT_EQ(session.intOr("success_score", 0), 1820);
}

// The change-colour banner frames its five cats: just above and just below each palette
// tile (y 775 of the scene, 72 points tall) lies the banner's dark tray, not its rim or the
// screen behind it.
TEST(GameTools, ThePaletteBannerFramesItsFiveCats) {
    Session session;
    session.setString("save_cur_stars",
                      "1225144114244315445335322345555224355135145541434255434412432312525453123"
                      "123512412453453151521114552");
    session.setInt("pause_lv", 1);
    session.setInt("pause_score", 0);
    session.setInt("change_color_count", 1);
    cli::Result run = session.play(
        "wait 0.5\npress btn_continue\nwait 0.5\nshot before.png\npress btn_usechange\n"
        "wait 0.7\nshot palette.png\n");
    ASSERT_TRUE(RanClean(run));
    Shot before(session.file("before.png")), palette(session.file("palette.png"));
    ASSERT_TRUE(before.loaded());
    ASSERT_TRUE(palette.loaded());
    auto brightness = [](Shot::Rgb c) { return c.r + c.g + c.b; };
    // 3 points past the tiles' top (scene 811) and bottom (scene 739) edges, in view points.
    for (int x : {188, 274, 360, 447, 533}) {
        for (int y : {1280 - 814, 1280 - 736}) {
            EXPECT_LT(brightness(palette.at(x, y)), 330) << "(" << x << ", " << y << ")";
            EXPECT_GT(brightness(before.at(x, y)), 330) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(GameTools, ASecondShuffleTapWhileTheTilesGlideChargesNothing) {
    Session session;
    session.setString("save_cur_stars",
                      "1225144114244315445335322345555224355135145541434255434412432312525453123"
                      "123512412453453151521114552");
    session.setInt("pause_lv", 2);
    session.setInt("pause_score", 1200);
    session.setInt("cur_money", 10);

    cli::Result run = session.play(
        "wait 0.5\npress btn_continue\nwait 0.5\n"
        "press btn_usenell\nframes 6\npress btn_usenell\nwait 2\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(CountLines(run.err, "sound sounds/e_clickpop.mp3"), 2) << "both taps landed";
    EXPECT_EQ(session.intOr("cur_money", -1), 5) << "one shuffle, paid once";
}

}  // namespace
