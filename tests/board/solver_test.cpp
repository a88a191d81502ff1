// SPDX-License-Identifier: MIT
// The solver: repeatable for a board and a budget whatever the slicing, lines that play and
// score what they claim, the best line on small boards, and none of the game's random
// numbers used.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "Board/Grid.h"
#include "Board/Planner.h"
#include "Board/Solver.h"
#include "board_pictures.h"

namespace board {
namespace {

// Builds boards from fixed seeds, so each test sees the same tiles on every run, and checks what
// the solver claims by independent means. Small boards are compared with a full recursive search,
// and longer lines are replayed through ScoreLine or tile by tile on a Grid. A Solver takes its
// board at construction and then works through repeated run calls, with bestScore and bestLine
// readable between them. The Planner is instead asked again for a tap after each elimination.
Grid RandomBoard(unsigned seed, int rows, int cols, int colors) {
    std::mt19937 random(seed);
    Grid grid;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.setColor(row, col, 1 + int(random() % unsigned(colors)));
    return grid;
}

// The best score over every line, by trying them all.
int Exhaustive(const Grid& grid) {
    Group groups[Grid::kMaxGroups];
    const int count = grid.groups(groups);
    // With no group left the line is over, and its last points are the bonus for the remaining
    // tiles. Each result on the way back up therefore already includes that bonus.
    if (count == 0)
        return LeftoverBonus(grid.tilesLeft());
    int best = 0;
    for (int i = 0; i < count; ++i) {
        // Each choice is played on its own copy, so the cells listed in groups stay valid for the
        // next one.
        Grid next = grid;
        const int points = next.eliminate(groups[i].first.row, groups[i].first.col);
        best = std::max(best, points + Exhaustive(next));
    }
    return best;
}

TEST(SolverTest, TheSameBoardAndWorkGiveTheSameLineInOneRunOrInSlices) {
    const Grid board = RandomBoard(7, 10, 10, 5);
    Solver whole(board);
    whole.run(30000);
    Solver sliced(board);
    // 300 slices of 100 make the same 30000 units of work as the single run.
    for (int i = 0; i < 300; ++i)
        sliced.run(100);
    EXPECT_EQ(sliced.workDone(), whole.workDone());
    EXPECT_EQ(sliced.bestScore(), whole.bestScore());
    EXPECT_EQ(sliced.bestLine(), whole.bestLine());

    // Another board gives other numbers: the seed comes from the board.
    Grid other = board;
    // Colours run from 1 to 5, and this step gives the next one in a circle (2 becomes 3, 5
    // becomes 1), so the tile is sure to change and stays in range.
    other.setColor(9, 9, other.color(9, 9) % 5 + 1);
    Solver moved(other);
    moved.run(30000);
    EXPECT_NE(moved.bestLine(), whole.bestLine());
}

TEST(SolverTest, ItsBestLinePlaysToTheEndAndScoresWhatItSaysAndOnlyImproves) {
    const Grid board = RandomBoard(11, 10, 10, 5);
    Solver solver(board);
    Cell first;
    ASSERT_TRUE(solver.bestMove(first)) << "a move before any slice";
    int last = solver.bestScore();
    for (int slice = 0; slice < 20; ++slice) {
        solver.run(2000);
        EXPECT_GE(solver.bestScore(), last);
        last = solver.bestScore();
        EXPECT_EQ(Solver::ScoreLine(board, solver.bestLine()), solver.bestScore());
    }
    ASSERT_TRUE(solver.bestMove(first));
    // The solver has not altered this board, so the move can be tested against the starting
    // position: a playable group has at least two tiles.
    EXPECT_GE(board.groupSize(first.row, first.col), 2);
}

TEST(SolverTest, FindsTheBestLineOfSmallBoards) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Grid board = RandomBoard(seed, 3, 4, 3);
        Solver solver(board);
        solver.run(20000);
        EXPECT_EQ(solver.bestScore(), Exhaustive(board)) << "seed " << seed;
    }
}

TEST(SolverTest, ABoardWithNoGroupHasNoMoveAndScoresItsBonus) {
    // Equal colours meet only diagonally here, so four tiles remain and none can be played.
    const Grid board =
        test::Picture({"..........", "..........", "..........", "..........", "..........",
                       "..........", "..........", "..........", "21........", "12........"});
    Solver solver(board);
    EXPECT_FALSE(solver.run(1000));
    Cell move;
    EXPECT_FALSE(solver.bestMove(move));
    EXPECT_EQ(solver.bestScore(), LeftoverBonus(4));
    Planner planner(1000);
    EXPECT_FALSE(planner.choose(board, move));
}

TEST(SolverTest, LeavesTheGamesRandomSequenceAlone) {
    srand48(1767225600);
    std::vector<long> without;
    for (int i = 0; i < 8; ++i)
        without.push_back(lrand48());

    // Seeding again restarts the sequence, so a single number drawn by the solver would shift the
    // eight that follow.
    srand48(1767225600);
    Solver solver(RandomBoard(3, 10, 10, 5));
    solver.run(20000);
    std::vector<long> with;
    for (int i = 0; i < 8; ++i)
        with.push_back(lrand48());
    EXPECT_EQ(with, without);
}

TEST(SolverTest, ThePlannerFollowsItsPlanOrBetterToTheEnd) {
    Grid grid = RandomBoard(5, 10, 10, 5);
    Planner planner(3000);
    int points = 0;
    int planned = -1;
    Cell tap;
    // Points already won plus the planned rest must not fall: after a plan of 500 and a tap worth
    // 20, the next plan must promise at least 480.
    while (planner.choose(grid, tap)) {
        // A later plan never expects less than the rest of an earlier one.
        const int expected = points + planner.plannedScore();
        EXPECT_GE(expected, planned);
        planned = expected;
        const int gained = grid.eliminate(tap.row, tap.col);
        ASSERT_GT(gained, 0);
        points += gained;
    }
    EXPECT_TRUE(grid.isLevelEnd());
    // The last plan included the leftover bonus, which eliminate does not pay out, so it is added
    // here.
    EXPECT_EQ(points + LeftoverBonus(grid.tilesLeft()), planned);
}

}  // namespace
}  // namespace board
