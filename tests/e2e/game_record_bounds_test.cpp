// SPDX-License-Identifier: MIT
// Levels and scores from a damaged record: out of range they are treated as absent where
// the game would play them (one log line each), the game plays on without overflow, and
// the stored value is not written back.

#include <gtest/gtest.h>

#include <string>

#include "game_session.h"

namespace {

using game::RanClean;
using game::Session;

int CountContaining(const std::string& text, const std::string& part) {
    int count = 0;
    for (const std::string& line : game::LinesOf(text))
        count += line.find(part) != std::string::npos;
    return count;
}

TEST(RecordBounds, OutOfRangeLevelsAndScoresAreAbsentAndNotWrittenBack) {
    const std::string board(100, '1');
    const struct {
        const char* key;
        int value;
        bool withBoard;  // a saved board to continue
        const char* logged;
    } rows[] = {
        {"success_lv", 2147483647, false, "\"success_lv\" = 2147483647 is out of range"},
        {"success_lv", 14557, false, "\"success_lv\" = 14557 is out of range"},
        {"success_lv", -3, false, "\"success_lv\" = -3 is out of range"},
        {"fail_curlv", 2147483647, false, "\"fail_curlv\" = 2147483647 is out of range"},
        {"fail_curlv", -5, false, "\"fail_curlv\" = -5 is out of range"},
        {"fail_curscore", -40, false, "\"fail_curscore\" = -40 is out of range"},
        {"last_lv_score", -1, false, "\"last_lv_score\" = -1 is out of range"},
        {"historyMaxLevel", 2147483647, false, "\"historyMaxLevel\" = 2147483647 is out of range"},
        {"pause_lv", -7, true, "saved pause level -7 is below 1"},
        {"pause_lv", 0, true, "saved pause level 0 is below 1"},
        {"pause_score", -100, true, "saved pause score -100 is below 0"},
    };
    for (const auto& row : rows) {
        Session session;
        session.setInt(row.key, row.value);
        if (row.withBoard)
            session.setString("save_cur_stars", board);
        // Continue (whatever it opens), then Next and the close buttons of what may be open.
        cli::Result run =
            session.play("wait 0.5\npress btn_continue\nwait 3\nshot a.png\nwait 1\n");
        EXPECT_TRUE(RanClean(run)) << row.key << " " << row.value;
        EXPECT_EQ(run.status, 0) << row.key << " " << row.value << run.err;
        EXPECT_EQ(CountContaining(run.err, row.logged), 1) << row.key << " " << row.value << "\n"
                                                           << run.err;
        EXPECT_EQ(session.intOr(row.key, 0), row.value) << row.key << " was written back";
    }
}

TEST(RecordBounds, AnAbsurdTapIsOffTheBoard) {
    Session session;
    cli::Result run = session.play(
        "wait 0.5\npress btn_startgame\nwait 8\ntap 1e12 -1e12\ntap -1e12 1e12\n"
        "tap 1e38 -1e38\ntap 360 1e30\nwait 1\npress btn_pause\nwait 0.5\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(run.status, 0) << run.err;
    // Nothing was popped: the saved board is the dealt one, full.
    EXPECT_EQ(session.text("save_cur_stars").find('0'), std::string::npos);
    EXPECT_EQ(session.intOr("pause_score", -1), 0);
}

}  // namespace
