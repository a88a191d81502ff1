// SPDX-License-Identifier: MIT
// A new game dealt and played by the autoplay through the real screens, and the autoplay's
// choice of a group.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Autoplay/Autoplay.h"
#include "game_session.h"

namespace {

using game::LinesOf;
using game::RanClean;
using game::Session;

struct Placed {
    int row, col, color;
};

// A board of two colours in a checkerboard (no group), with tiles of colours 3 to 5 placed
// over it; -1 as a colour empties the cell.
AutoplayChoice PickOn(std::initializer_list<Placed> cells, bool background = true) {
    int colors[10][10] = {};
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            colors[row][col] = background ? 1 + (row + col) % 2 : 0;
    for (const Placed& cell : cells)
        colors[cell.row][cell.col] = cell.color < 0 ? 0 : cell.color;
    return PickLargestGroup(colors);
}

TEST(GameAutoplay, PicksTheFirstCellOfTheLargestGroupInRowMajorOrder) {
    const struct {
        const char* what;
        AutoplayChoice got;
        int row, col, size;
    } rows[] = {
        {"an empty board", PickOn({}, false), -1, -1, 0},
        {"no two alike touch", PickOn({}), -1, -1, 0},
        {"diagonal neighbours are no group", PickOn({{0, 0, 3}, {1, 1, 3}}), -1, -1, 0},
        {"a gap splits a column", PickOn({{0, 4, 3}, {1, 4, -1}, {2, 4, 3}}), -1, -1, 0},
        {"equal sizes: the lower row first", PickOn({{1, 0, 3}, {1, 1, 3}, {0, 8, 4}, {0, 9, 4}}),
         0, 8, 2},
        {"equal sizes: the left column first", PickOn({{3, 6, 3}, {4, 6, 3}, {3, 2, 4}, {4, 2, 4}}),
         3, 2, 2},
        {"a larger group later wins",
         PickOn({{0, 0, 3}, {0, 1, 3}, {5, 5, 4}, {5, 6, 4}, {6, 5, 4}}), 5, 5, 3},
        // The group's bottom cell is to the right of its other cells.
        {"first cell of an L", PickOn({{0, 5, 5}, {1, 5, 5}, {1, 4, 5}, {1, 3, 5}}), 0, 5, 4},
        {"one colour everywhere",
         [] {
             int colors[10][10];
             for (auto& row : colors)
                 for (int& cell : row)
                     cell = 2;
             return PickLargestGroup(colors);
         }(),
         0, 0, 100},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.got.size, row.size) << row.what;
        EXPECT_EQ(row.got.row, row.row) << row.what;
        EXPECT_EQ(row.got.col, row.col) << row.what;
    }
}

struct LevelEnd {
    int level = 0;
    bool passed = false;
    int score = 0;
    int left = 0;
};

std::vector<LevelEnd> LevelEndsOf(const std::string& out) {
    std::vector<LevelEnd> ends;
    for (const std::string& text : LinesOf(out)) {
        LevelEnd end;
        char result[8] = {};
        const bool parsed = std::sscanf(text.c_str(), "level %d %7s score %d left %d", &end.level,
                                        result, &end.score, &end.left) == 4;
        end.passed = std::string(result) == "passed";
        // Written back, a well-formed line reads exactly as it was printed.
        const std::string again = "level " + std::to_string(end.level) + " " + result + " score " +
                                  std::to_string(end.score) + " left " + std::to_string(end.left);
        EXPECT_TRUE(parsed && again == text && (end.passed || std::string(result) == "failed"))
            << "unexpected line: " << text;
        if (parsed)
            ends.push_back(end);
    }
    return ends;
}

TEST(GameAutoplay, ANewGameIsPlayedTheSameWayTwiceAndAPassCarriesTheScore) {
    Session first, second;
    const cli::Result a = first.autoplay(2), b = second.autoplay(2);
    ASSERT_TRUE(RanClean(a));
    ASSERT_TRUE(RanClean(b));
    EXPECT_EQ(a.out, b.out) << "the same epoch deals and plays the same game";

    const std::vector<LevelEnd> ends = LevelEndsOf(a.out);
    ASSERT_EQ(ends.size(), 2u) << a.out;
    ASSERT_TRUE(ends[0].passed) << "this epoch's first level is passed: " << a.out;
    EXPECT_EQ(ends[0].level, 1);
    EXPECT_GE(ends[0].score, 1000);
    EXPECT_EQ(ends[1].level, 2);
    // The second level started from the first one's total and only added to it.
    EXPECT_EQ(first.intOr("last_lv_score", -1), ends[0].score);
    EXPECT_GT(ends[1].score, ends[0].score);
    EXPECT_EQ(first.intOr("historyLevelScore1", -1), ends[0].score);
    EXPECT_EQ(first.intOr("historyTotalScore", -1), std::max(ends[0].score, ends[1].score));

    // Another time of day deals another game.
    Session later;
    const cli::Result c = later.autoplay(2, game::kEpoch + 86400);
    ASSERT_TRUE(RanClean(c));
    EXPECT_NE(c.out, a.out);
}

TEST(GameAutoplay, AFailureIsContinuedForTenCoinsAndWithoutCoinsEndsTheGame) {
    // At this epoch the second level is lost at the first try.
    Session poor;
    const cli::Result over = poor.autoplay(10);
    ASSERT_TRUE(RanClean(over));
    const std::vector<LevelEnd> ends = LevelEndsOf(over.out);
    ASSERT_EQ(ends.size(), 2u) << "the game is over at the first failure: " << over.out;
    EXPECT_FALSE(ends[1].passed);
    EXPECT_EQ(poor.intOr("fail_curlv", 0), ends[1].level);

    Session rich;
    rich.setInt("cur_money", 10);
    const cli::Result replayed = rich.autoplay(3);
    ASSERT_TRUE(RanClean(replayed));
    const std::vector<LevelEnd> again = LevelEndsOf(replayed.out);
    ASSERT_EQ(again.size(), 3u) << replayed.out;
    EXPECT_EQ(again[2].level, again[1].level) << "the failed level is played again";
    EXPECT_EQ(rich.intOr("cur_money", -1), 0);
    // The replay starts from the score the level began with.
    EXPECT_EQ(rich.intOr("last_lv_score", -1), again[0].score);
}

TEST(GameAutoplay, TheSolverPlaysTheSameWayTwiceAndGoesOnWhereTheLargestGroupFails) {
    // At this epoch the largest-group player loses the second level (above); a few ms of
    // search per tap pass it, and the run is the same on every run and every machine.
    const std::vector<std::string> solver = {"--player", "solver", "--budget-ms", "5"};
    Session first, second;
    const cli::Result a = first.autoplay(3, game::kEpoch, solver);
    const cli::Result b = second.autoplay(3, game::kEpoch, solver);
    ASSERT_TRUE(RanClean(a));
    ASSERT_TRUE(RanClean(b));
    EXPECT_EQ(a.out, b.out);
    const std::vector<LevelEnd> ends = LevelEndsOf(a.out);
    ASSERT_EQ(ends.size(), 3u) << a.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ends[i].passed) << a.out;
        EXPECT_EQ(ends[i].level, i + 1);
    }

    // Naming the default player changes nothing.
    Session greedy, named;
    const cli::Result plain = greedy.autoplay(2);
    const cli::Result chosen = named.autoplay(2, game::kEpoch, {"--player", "greedy"});
    ASSERT_TRUE(RanClean(chosen));
    EXPECT_EQ(chosen.out, plain.out);
}

// The game's assets, less one layout file: each entry a link to the real one.
std::string AssetsWithout(const Session& session, const std::string& layout) {
    namespace fs = std::filesystem;
    const fs::path real = std::getenv("TABBIX_ASSETS");
    const fs::path copy = session.file("assets");
    fs::create_directories(copy / "layouts");
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "layouts")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "layouts"))
        if (entry.path().filename() != layout)
            fs::create_symlink(entry.path(), copy / "layouts" / entry.path().filename());
    return copy.string();
}

TEST(GameAutoplay, AGameThatCannotGoOnStopsWithStatusThree) {
    // Without its layout the level-passed dialog never appears: after the first pass
    // nothing more happens.
    Session session;
    const cli::Result run =
        session.autoplay(2, game::kEpoch, {"--assets", AssetsWithout(session, "GameWin.xml")});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(LevelEndsOf(run.out).size(), 1u) << run.out;
    EXPECT_NE(run.err.find("autoplay: nothing happened for 120 s of game time"), std::string::npos)
        << run.err;
}

}  // namespace
