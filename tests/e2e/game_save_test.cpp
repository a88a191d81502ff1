// SPDX-License-Identifier: MIT
// Leaving a level and taking it up again in a later process: the pause button saves the
// board, its pop queue, level, score and their digest; the menu's continue restores it; a
// damaged save resumes without harm.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

#include "Autoplay/Autoplay.h"
#include "game_session.h"

namespace {

using game::CountLines;
using game::LinesOf;
using game::RanClean;
using game::Session;
using game::Shot;

// The board fills the bottom 720 x 720 of the screen (view points).
constexpr int kBoardTop = 560;

std::string ExpectedDigest(const Session& session) {
    return game::Md5Hex(
        session.text("save_cur_stars") + std::to_string(session.intOr("pause_lv", 0)) +
        std::to_string(session.intOr("pause_score", 0)) + session.text("save_list_rec"));
}

// The cells of the same-coloured group around (row, col).
std::set<std::pair<int, int>> GroupAt(const int (&colors)[10][10], int row, int col) {
    std::set<std::pair<int, int>> group;
    std::vector<std::pair<int, int>> pending{{row, col}};
    while (!pending.empty()) {
        auto [r, c] = pending.back();
        pending.pop_back();
        if (r < 0 || r > 9 || c < 0 || c > 9 || colors[r][c] != colors[row][col] ||
            !group.insert({r, c}).second)
            continue;
        pending.insert(pending.end(), {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}});
    }
    return group;
}

TEST(GameSave, ThePauseButtonSavesTheBoardAndContinueRestoresItInTheNextProcess) {
    Session session;

    // First process: a fresh deal, left at once through the pause button.
    ASSERT_TRUE(RanClean(session.play(
        "wait 0.5\npress btn_startgame\nwait 8\nshot dealt.png\npress btn_pause\nwait 0.5\n")));
    const std::string board = session.text("save_cur_stars");
    ASSERT_EQ(board.size(), 100u);
    EXPECT_EQ(board.find_first_not_of("12345"), std::string::npos) << board;
    EXPECT_EQ(session.intOr("pause_lv", 0), 1);
    EXPECT_EQ(session.intOr("pause_score", -1), 0);
    EXPECT_EQ(session.text("save_list_rec"), "");
    EXPECT_EQ(session.text("save_cur_stars_enc"), game::Md5Hex(board + "1" + "0"));

    // Second process: continue shows the same tiles in the same cells; then a group is
    // tapped and the level left in the same frame, before its first tile pops.
    int colors[10][10];
    game::BoardFromText(board, colors);
    const AutoplayChoice group = PickLargestGroup(colors);
    ASSERT_GE(group.size, 2) << board;
    cli::Result resumed =
        session.play("wait 0.5\npress btn_continue\nwait 0.5\nshot resumed.png\n" +
                     game::TapCell(group.row, group.col) + "press btn_pause\nwait 0.5\n");
    ASSERT_TRUE(RanClean(resumed));
    EXPECT_EQ(CountLines(resumed.err, "music sounds/battle.mp3"), 1) << resumed.err;
    Shot dealt(session.file("dealt.png")), restored(session.file("resumed.png"));
    ASSERT_TRUE(dealt.loaded() && restored.loaded());
    EXPECT_EQ(restored.differingPixels(dealt, 0, kBoardTop, 720, 1280 - kBoardTop), 0);

    // The queued tiles still hold their colours; the queue names each of them once, in
    // the compact form, numbered from 0; the group's points are in the score already.
    EXPECT_EQ(session.text("save_cur_stars"), board);
    EXPECT_EQ(session.intOr("pause_score", -1), 5 * group.size * group.size);
    const std::string list = session.text("save_list_rec");
    Json::Value saved;
    std::istringstream in(list);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &saved, nullptr)) << list;
    std::string compact = "{\"list\":[";
    std::set<std::pair<int, int>> queued;
    int expectedIndex = 0;
    for (const Json::Value& entry : saved["list"]) {
        EXPECT_EQ(entry["_nIndex"].asInt(), expectedIndex);
        queued.insert({entry["row"].asInt(), entry["col"].asInt()});
        compact += std::string(expectedIndex ? "," : "") +
                   "{\"_nIndex\":" + std::to_string(entry["_nIndex"].asInt()) +
                   ",\"col\":" + std::to_string(entry["col"].asInt()) +
                   ",\"row\":" + std::to_string(entry["row"].asInt()) + "}";
        ++expectedIndex;
    }
    // Members in byte order, no spaces, one final newline: the bytes the digest covers.
    EXPECT_EQ(list, compact + "]}\n");
    EXPECT_EQ(expectedIndex, group.size);
    EXPECT_EQ(queued, GroupAt(colors, group.row, group.col));
    EXPECT_EQ(session.text("save_cur_stars_enc"), ExpectedDigest(session));

    // Third process: the queue goes on popping, one pop sound per queued tile.
    cli::Result popped = session.play("wait 0.5\npress btn_continue\nwait 3\n");
    ASSERT_TRUE(RanClean(popped));
    int pops = 0;
    for (const std::string& line : LinesOf(popped.err))
        pops += line.rfind("sound sounds/audio/Eliminate", 0) == 0;
    EXPECT_EQ(pops, group.size) << popped.err;
    EXPECT_EQ(CountLines(popped.err, "sound sounds/audio/Eliminate2.mp3"), 2);
}

TEST(GameSave, ADamagedSaveResumesWithoutHarm) {
    const std::string full =
        "1225144114244315445335322345555224355135145541434255434412432312525453123123512412453453"
        "151521114552";
    const struct {
        const char* what;
        std::string board;
        std::string list;
        std::string boardAfter;  ///< as saved again after the resume
    } rows[] = {
        {"a pop queue that is not JSON", full, "{\"list\":[{\"_nIndex\":0,", full},
        {"a 7 and an x", "7x" + full.substr(2), "", "00" + full.substr(2)},
        {"queue entries off the board", full,
         "{\"list\":[{\"_nIndex\":0,\"col\":42,\"row\":-3},{\"_nIndex\":-1,\"col\":5,\"row\":"
         "4000000000},1,{\"row\":\"x\"}]}\n",
         full},
        {"a queue that is no list", full, "{\"list\":{\"row\":1}}\n", full},
        {"a short board", "5", "", "5" + std::string(99, '0')},
        {"a long board", full + "12345", "", full},
    };
    for (const auto& row : rows) {
        Session session;
        session.setString("save_cur_stars", row.board);
        session.setString("save_list_rec", row.list);
        session.setInt("pause_lv", 2);
        session.setInt("pause_score", 40);
        cli::Result run = session.play(
            "wait 0.5\npress btn_continue\nwait 2\npress btn_pause\n"
            "wait 0.5\n");
        ASSERT_TRUE(RanClean(run)) << row.what;
        EXPECT_EQ(CountLines(run.err, "music sounds/battle.mp3"), 1) << row.what << "\n" << run.err;
        // Saved again from what was restored: the level goes on where it was.
        const Json::Value store = session.dump();
        EXPECT_EQ(store["save_cur_stars"].asString(), row.boardAfter) << row.what;
        EXPECT_EQ(store["save_list_rec"].asString(), "") << row.what;
        EXPECT_EQ(store["pause_lv"].asInt(), 2) << row.what;
        EXPECT_EQ(store["pause_score"].asInt(), 40) << row.what;
    }
}

}  // namespace
