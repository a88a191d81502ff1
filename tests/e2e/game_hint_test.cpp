// SPDX-License-Identifier: MIT
// The hint in a scripted session: the H key makes the best group pulse at once, and waiting
// long enough does the same; the saved board and the record stay as they were without it.

#include <gtest/gtest.h>

#include <string>

#include "game_session.h"

namespace {

using game::RanClean;
using game::Session;
using game::Shot;

constexpr const char* kStartLevel = "wait 0.5\npress btn_startgame\nwait 8\n";
// The board fills the bottom 720 x 720 of the screen (view points).
constexpr int kBoardTop = 560;
// Half a pulse: the hinted tiles stand at their largest.
constexpr const char* kHalfPulse = "wait 0.45\n";

TEST(GameHint, TheHKeyShowsTheHintAtOnceAndWaitingShowsItTooWithNothingSaved) {
    const std::string leave = "press btn_pause\nwait 0.5\n";
    Session plain, keyed, waited;
    ASSERT_TRUE(RanClean(plain.play(std::string(kStartLevel) + "shot before.png\n" + kHalfPulse +
                                    "shot after.png\n" + leave)));
    ASSERT_TRUE(RanClean(keyed.play(std::string(kStartLevel) + "shot before.png\nkey H\n" +
                                    kHalfPulse + "shot after.png\n" + leave)));
    // Eight seconds after the board settled (it settles within the start's wait).
    ASSERT_TRUE(RanClean(waited.play(std::string(kStartLevel) + "shot before.png\nwait 8\n" +
                                     kHalfPulse + "shot after.png\n" + leave)));

    Shot before(plain.file("before.png")), still(plain.file("after.png"));
    Shot hinted(keyed.file("after.png")), late(waited.file("after.png"));
    ASSERT_TRUE(before.loaded() && still.loaded() && hinted.loaded() && late.loaded());
    EXPECT_EQ(still.differingPixels(before, 0, kBoardTop, 720, 1280 - kBoardTop), 0)
        << "no hint within the first seconds of a still board";
    EXPECT_GT(hinted.differingPixels(still, 0, kBoardTop, 720, 1280 - kBoardTop), 0);
    EXPECT_GT(late.differingPixels(still, 0, kBoardTop, 720, 1280 - kBoardTop), 0);
    // The hint is only a look: above the board nothing changes, and the saved board and
    // record are those of the run without it.
    EXPECT_EQ(hinted.differingPixels(still, 0, 0, 720, kBoardTop), 0);
    EXPECT_EQ(keyed.text("save_cur_stars"), plain.text("save_cur_stars"));
    EXPECT_EQ(waited.text("save_cur_stars"), plain.text("save_cur_stars"));
    EXPECT_EQ(keyed.intOr("pause_score", -1), plain.intOr("pause_score", -2));
}

}  // namespace
