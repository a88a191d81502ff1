// SPDX-License-Identifier: MIT
// The board's rules on picture boards: selection order, gravity, column closing, the level
// end, points and bonus, the groups a player can take, and the shuffle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board/Grid.h"
#include "board_pictures.h"

namespace board {
namespace {

using test::Picture;
using test::ToPicture;

// Draws boards as text, runs the Grid rules on them and compares the outcome with hand-written
// expectations. Three table-driven suites cover selection order, removal and the level end: each
// case struct holds a picture and the expected result, and its name becomes the test name. The
// plain tests after them cover the empty board, scoring, group listing and the shuffle. Cells are
// written {row, col} with row 0 as the last line of a picture, so expected cells are read from the
// bottom up.
struct SweepCase {
    const char* name;
    std::vector<std::string> picture;
    Cell tapped;
    std::vector<Cell> order;
};

class SweepOrderTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepOrderTest, FindsTheGroupInTheOrderItPops) {
    const SweepCase& c = GetParam();
    const Grid grid = Picture(c.picture);
    std::vector<Cell> order;
    grid.groupInSweepOrder(c.tapped.row, c.tapped.col, order);
    // Compares the sequence and not just the set of cells, because the order is the order of
    // popping.
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(grid.groupSize(c.tapped.row, c.tapped.col), int(c.order.size()));
}

// In Tee the tapped stem comes first, then the foot (0,1), its right neighbour (0,2) and last the
// left one (0,0). Cup finishes the right arm up to (1,2) before it starts the left at (0,0). A
// lone tile still lists itself, giving size 1, while an empty cell gives an empty order and size
// 0.
INSTANTIATE_TEST_SUITE_P(
    Groups, SweepOrderTest,
    ::testing::Values(
        // A cell below the cursor found during a sweep waits for the next sweep.
        SweepCase{"Tee",
                  {"..........", "..........", "..........", "..........", "..........",
                   "..........", "..........", ".1........", "21........", "111......."},
                  {2, 1},
                  {{2, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 0}}},
        SweepCase{"Cup",
                  {"..........", "..........", "..........", "..........", "..........",
                   "..........", "..........", "1.........", "121.......", "111......."},
                  {0, 1},
                  {{0, 1}, {0, 2}, {1, 2}, {0, 0}, {1, 0}, {2, 0}}},
        SweepCase{"Alone",
                  {"..........", "..........", "..........", "..........", "..........",
                   "..........", "..........", "..........", "12........", "21........"},
                  {0, 0},
                  {{0, 0}}},
        SweepCase{"EmptyCell",
                  {"..........", "..........", "..........", "..........", "..........",
                   "..........", "..........", "..........", "..........", "1........."},
                  {5, 5},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The moves list holds only tiles that end in a different cell; tiles that stay put are left out.
struct RemovalCase {
    const char* name;
    std::vector<std::string> before;
    Cell tapped;
    std::vector<std::string> after;
    std::vector<TileMove> moves;  // in row-major order of the cells they end in
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalTest, TilesFallThenColumnsCloseAndEachMoveIsReported) {
    const RemovalCase& c = GetParam();
    Grid grid = Picture(c.before);
    std::vector<Cell> group;
    grid.groupInSweepOrder(c.tapped.row, c.tapped.col, group);
    std::vector<TileMove> moves;
    grid.remove(group, &moves);
    EXPECT_EQ(ToPicture(grid), c.after);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(moves.size(), c.moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].from, c.moves[i].from) << "move " << i;
        EXPECT_EQ(moves[i].to, c.moves[i].to) << "move " << i;
    }

    // The quick path of the solver ends on the same board and scores the group.
    Grid quick = Picture(c.before);
    // Here the whole turn is one call from the tapped cell, so board and score are checked against
    // the two-step path above.
    EXPECT_EQ(quick.eliminate(c.tapped.row, c.tapped.col), GroupPoints(int(group.size())));
    EXPECT_EQ(quick, grid);
}

// GravityWithAGap removes the 3s in rows 1 and 2, so the 2 drops from row 3 to 1 and the 4 from
// row 4 to 2. TwoEmptyColumnsClose clears four 5s, emptying columns 3 and 4, and columns 5 and 6
// shift left by two. In AFallerAlsoMovesLeft the 3 falls from (2,2) to row 0 and then slides into
// the emptied column 1; this is reported as one move, (2,2) to (0,1). Clearing the last tiles
// reports no moves.
INSTANTIATE_TEST_SUITE_P(
    Boards, RemovalTest,
    ::testing::Values(
        RemovalCase{"GravityWithAGap",
                    {"..........", "..........", "..........", "..........", "..........",
                     "4.........", "2.........", "3.........", "3.........", "12........"},
                    {1, 0},
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "4.........", "2.........", "12........"},
                    {{{3, 0}, {1, 0}}, {{4, 0}, {2, 0}}}},
        RemovalCase{"TwoEmptyColumnsClose",
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "......2...", "1235512...", "2145533..."},
                    {0, 3},
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "....2.....", "12312.....", "21433....."},
                    {{{0, 5}, {0, 3}},
                     {{0, 6}, {0, 4}},
                     {{1, 5}, {1, 3}},
                     {{1, 6}, {1, 4}},
                     {{2, 6}, {2, 4}}}},
        RemovalCase{"AFallerAlsoMovesLeft",
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "..3.......", ".55.......", "255......."},
                    {0, 1},
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "..........", "..........", "23........"},
                    {{{2, 2}, {0, 1}}}},
        RemovalCase{"LastTilesLeaveAnEmptyBoard",
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "..........", "..........", "44........"},
                    {0, 1},
                    {"..........", "..........", "..........", "..........", "..........",
                     "..........", "..........", "..........", "..........", ".........."},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    std::vector<std::string> picture;
    bool ended;
};

class LevelEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelEndTest, EndsExactlyWhenNoTwoNeighboursShareAColour) {
    const Grid grid = Picture(GetParam().picture);
    EXPECT_EQ(grid.isLevelEnd(), GetParam().ended);
    Group groups[Grid::kMaxGroups];
    // The yes-or-no test and the group listing must agree: a level has ended exactly when no group
    // is left to take.
    EXPECT_EQ(grid.groups(groups) == 0, GetParam().ended);
}

// Diagonal contact does not count, and a full board can be over too, as the checkerboard shows.
// OneAboveTheOther has its only pair in the last column and TopRightPair in the top corner, with
// alternating tiles beneath, so a scan that stops one row or column short would miss them.
INSTANTIATE_TEST_SUITE_P(
    Boards, LevelEndTest,
    ::testing::Values(
        EndCase{"DiagonalPair",
                {"..........", "..........", "..........", "..........", "..........", "..........",
                 "..........", "..........", "31........", "13........"},
                true},
        EndCase{"SideBySide",
                {"..........", "..........", "..........", "..........", "..........", "..........",
                 "..........", "..........", "..........", "211......."},
                false},
        EndCase{"OneAboveTheOther",
                {"..........", "..........", "..........", "..........", "..........", "..........",
                 "..........", "..........", ".........5", "........35"},
                false},
        EndCase{"Checkerboard",
                {"1212121212", "2121212121", "1212121212", "2121212121", "1212121212", "2121212121",
                 "1212121212", "2121212121", "1212121212", "2121212121"},
                true},
        EndCase{"TopRightPair",
                {"........44", "........12", "........21", "........12", "........21", "........12",
                 "........21", "........12", "........21", "........12"},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridTest, AnEmptyBoardHasEndedWithNothingToCloseAndNoTiles) {
    const Grid grid;
    EXPECT_FALSE(grid.needsColumnClose());
    // With no occupied column the answer is -1, not 0, which would mean that column 0 holds tiles.
    EXPECT_EQ(grid.lastColumn(), -1);
    EXPECT_TRUE(grid.isLevelEnd());
    EXPECT_EQ(grid.tilesLeft(), 0);
    EXPECT_EQ(LeftoverBonus(grid.tilesLeft()), 2500);
}

TEST(GridTest, PointsAndBonusFollowTheirTables) {
    // From 2 to 100 tiles the values fit 5 * n * n, for example 5 * 3 * 3 = 45. Sizes 0 and 1
    // score nothing, and neither does 101, one more than the board holds.
    const std::pair<int, int> points[] = {{0, 0},    {1, 0},       {2, 20}, {3, 45},
                                          {10, 500}, {100, 50000}, {101, 0}};
    for (const auto& [n, expected] : points)
        EXPECT_EQ(GroupPoints(n), expected) << n << " tiles";
    // From 1 to 9 left the values fit 2000 - 20 * n * n, for example 2000 - 20 * 25 = 1500. A
    // cleared board stands apart with 2500, and a negative count earns nothing.
    const std::pair<int, int> bonus[] = {{0, 2500}, {1, 1980}, {2, 1920}, {5, 1500},
                                         {9, 380},  {10, 0},   {57, 0},   {-1, 0}};
    for (const auto& [left, expected] : bonus)
        EXPECT_EQ(LeftoverBonus(left), expected) << left << " left";
}

TEST(GridTest, GroupsComeByTheirFirstCellInRowMajorOrder) {
    // The three 1s at (0,2), (1,2) and (1,3) form the first group, as row 0 is scanned first. The
    // 5 and the two 4s in that row touch no tile of their colour, so they are not listed.
    const Grid grid =
        Picture({"..........", "..........", "..........", "..........", "..........", "..........",
                 "..........", "22........", "3311......", "5414......"});
    Group groups[Grid::kMaxGroups];
    ASSERT_EQ(grid.groups(groups), 3);
    EXPECT_EQ(groups[0].first, (Cell{0, 2}));
    EXPECT_EQ(groups[0].size, 3);
    EXPECT_EQ(groups[0].color, 1);
    EXPECT_EQ(groups[1].first, (Cell{1, 0}));
    EXPECT_EQ(groups[1].size, 2);
    EXPECT_EQ(groups[2].first, (Cell{2, 0}));
    EXPECT_EQ(groups[2].size, 2);
    // A lone tile is no group: nothing changes and nothing scores.
    Grid same = grid;
    EXPECT_EQ(same.eliminate(0, 0), 0);
    EXPECT_EQ(same, grid);
}

TEST(GridTest, TheShuffleDrawsOncePerTileFromTheFreeCellsInOrder) {
    Grid grid = Picture({"..........", "..........", "..........", "..........", "..........",
                         "..........", "..........", "..........", "..........", "123......."});
    const unsigned long draws[] = {5, 0, 7};  // 5 % 3 = 2, 0 % 2 = 0, 7 % 1 = 0
    int next = 0;
    // The free cells start as columns 0, 1, 2. The 1 draws index 2 and takes column 2, the 2 draws
    // index 0 of the remaining 0 and 1, and the 3 gets column 1, which makes "231". Even the last
    // tile, with a single cell left, uses up a draw.
    const std::vector<TileMove> moves = Shuffle(grid, [&] { return draws[next++]; });
    EXPECT_EQ(next, 3);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].to, (Cell{0, 2}));
    EXPECT_EQ(moves[1].to, (Cell{0, 0}));
    EXPECT_EQ(moves[2].to, (Cell{0, 1}));
    EXPECT_EQ(ToPicture(grid)[9], "231.......");
}

}  // namespace
}  // namespace board
