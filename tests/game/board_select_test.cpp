// SPDX-License-Identifier: MIT
// Taps, selection order, the pop beat and its sounds, gravity with its hop, column closing.

#include <algorithm>
#include <utility>

#include "BoardFixture.h"

namespace board_test {
namespace {

using Cell = std::pair<int, int>;

// Cells are (row, col) pairs with row 0 at the bottom, whereas the picture lists row 9 first.
// order is both the expected queue and the expected order of popping.
struct SelectionCase {
    const char* name;
    std::vector<std::string> picture;
    Cell tapped;
    std::vector<Cell> order;
    std::vector<std::string> popSounds;
};

// Keeps order and repeats, because consecutive pops may share a sound.
std::vector<std::string> Pops(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers)
        out.push_back("sounds/audio/Eliminate" + std::to_string(n) + ".mp3");
    return out;
}

class SelectionOrderTest : public BoardTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionOrderTest, QueuesInSweepOrderAndPopsInItWithRisingSounds) {
    const SelectionCase& c = GetParam();
    Place(c.picture);
    Tap(c.tapped.first, c.tapped.second);

    const auto& queue = m_board->getListRec();
    // The tap alone fills the queue; no frame has run yet, so nothing can have popped.
    ASSERT_EQ(queue.size(), c.order.size());
    for (size_t i = 0; i < queue.size(); ++i) {
        EXPECT_EQ(Cell(queue[i].row, queue[i].col), c.order[i]) << "entry " << i;
        // The index equals the position at the tap. It stays with the entry while the queue
        // shrinks, and the sound depends on it.
        EXPECT_EQ(queue[i]._nIndex, int(i));
    }

    // Watch the cells empty, one per beat, in the queue's order.
    std::vector<Cell> popped;
    // Runs after each frame and notes a cell the first time it is found empty. The search in
    // popped is needed because a cell stays empty over many frames and would otherwise be noted
    // again.
    FramesUntil([&] {
        for (const Cell& cell : c.order)
            if (!m_board->getStar(cell.first, cell.second) &&
                std::find(popped.begin(), popped.end(), cell) == popped.end())
                popped.push_back(cell);
        return popped.size() == c.order.size();
    });
    EXPECT_EQ(popped, c.order);
    EXPECT_EQ(Sounds("sounds/audio/"), c.popSounds);
}

// Tee is tapped at its top: the sweep goes down the column to (0,1), then takes the right cell and
// last the left one. Cup is tapped at the middle of its base: the right arm, (0,2) and (1,2), is
// finished before the left arm starts, so the order is not by distance from the tap. The sounds
// depend only on the position in the queue, which is why both lists begin 2, 2, 3, 4, 5.
INSTANTIATE_TEST_SUITE_P(
    Groups, SelectionOrderTest,
    ::testing::Values(
        SelectionCase{"Tee",
                      {"..........", "..........", "..........", "..........", "..........",
                       "..........", "..........", ".1........", "21........", "111......."},
                      {2, 1},
                      {{2, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 0}},
                      Pops({2, 2, 3, 4, 5})},
        SelectionCase{"Cup",
                      {"..........", "..........", "..........", "..........", "..........",
                       "..........", "..........", "1.........", "121.......", "111......."},
                      {0, 1},
                      {{0, 1}, {0, 2}, {1, 2}, {0, 0}, {1, 0}, {2, 0}},
                      Pops({2, 2, 3, 4, 5, 7})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, FifteenTilesPopOverFifteenBeatsWithTheirSoundsAndTopPraise) {
    // Five 1s in row 1 rest on ten in row 0, making one group of 15 worth 5 * 15 * 15 = 1125
    // points.
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "1111123232", "1111111111"});
    Tap(0, 0);
    EXPECT_EQ(Record()->getCurScore(), 1125);

    int beats = 0;
    size_t left = m_board->getListRec().size();
    ASSERT_EQ(left, 15u);
    const int frames = FramesUntil([&] {
        // Compares the queue length after each frame with the last one seen, so two tiles popped
        // within one frame would be caught.
        if (m_board->getListRec().size() < left) {
            EXPECT_EQ(left - m_board->getListRec().size(), 1u) << "one tile per beat";
            left = m_board->getListRec().size();
            ++beats;
        }
        return left == 0;
    });
    EXPECT_EQ(beats, 15);
    // A beat lasts three frames, so 15 beats take about 45; the tolerance is a single beat.
    EXPECT_NEAR(frames, 15 * 3, 3);  // 0.05 s per beat
    // The sound numbers rise unevenly, with repeats and gaps, so they cannot be worked out from
    // the index by adding a constant.
    EXPECT_EQ(Sounds("sounds/audio/"), Pops({2, 2, 3, 4, 5, 7, 7, 9, 9, 11, 11, 11, 11, 13, 13}));

    // The last tile has just popped, and the praise must not come before its delay has passed.
    EXPECT_TRUE(Sounds("sounds/e_shuai.mp3").empty());
    RunSeconds(1.1);
    EXPECT_EQ(Sounds("sounds/e_shuai.mp3").size(), 1u) << "praise level 4, one second later";
}

TEST_F(BoardTest, LoneTileTapPlaysTheErrorAndChangesNothing) {
    Place(NoGroups(), 1, 300);
    // No neighbour shares this tile's colour, so the tap is answered by a sound only: no queue,
    // selection, highlight or points.
    Tap(4, 4);
    EXPECT_TRUE(m_board->getListRec().empty());
    EXPECT_TRUE(m_board->getSelection().empty());
    EXPECT_FALSE(m_board->getStar(4, 4)->isHighLight());
    EXPECT_EQ(Record()->getCurScore(), 300);
    EXPECT_EQ(Sounds("sounds/e_error.mp3").size(), 1u);
}

TEST_F(BoardTest, TapsAreRefusedFromTheEliminatingTapUntilTheFrameStepAfterTheReduction) {
    std::vector<std::string> picture = NoGroups();
    // picture[0] is row 9, the top of the board, with one pair at each end. Nothing lies above
    // either pair, so removing one lets no tile fall and the other stays at columns 8 and 9.
    picture[0] = "3321212144";
    Place(picture, 1, 100);

    Tap(9, 0);
    ASSERT_EQ(Record()->getCurScore(), 120);
    Tap(9, 1);  // same frame, no pop yet: the group must not score twice
    EXPECT_EQ(Record()->getCurScore(), 120);
    EXPECT_EQ(m_board->getListRec().size(), 2u);

    FramesUntil([&] {
        // The empty queue is tested first, so no tap is tried in the frame that finishes the
        // group, when the board may accept one again.
        if (m_board->getListRec().empty())
            return true;
        EXPECT_FALSE(m_board->CheckCanClick());
        Tap(9, 8);  // another group, refused while this one pops
        return false;
    });
    EXPECT_EQ(Record()->getCurScore(), 120);
    // The reduction moved nothing, so the frame step of the same frame found the board still.
    EXPECT_TRUE(m_board->CheckCanClick());
    // The same pair that was refused on each frame before now counts: 120 + 20.
    Tap(9, 8);
    EXPECT_EQ(Record()->getCurScore(), 140);
}

TEST_F(BoardTest, FallingTileHopsThenLandsAndIsClickableOnlyAfterItsRest) {
    // The 3 rests on the two 1s and will drop from row 2 to row 0. The 4s keep a group on the
    // board, so the level does not end and taps can be accepted again.
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "3.........", "1.........", "1....44..."});
    Star* faller = m_board->getStar(2, 0);
    ASSERT_NE(faller, nullptr);
    Tap(0, 0);
    FramesUntil([&] { return m_board->getListRec().empty(); });
    // The grid and the tile's own row change at once with the reduction, while the sprite still
    // has to travel. Until it has landed the two disagree, and the tile is not clickable.
    ASSERT_EQ(m_board->getStar(0, 0), faller);
    EXPECT_EQ(faller->m_nRow, 0);
    EXPECT_FALSE(faller->m_bClickable);

    float top = faller->getPositionY();
    const engine::Vec2 home = CellCenter(0, 0);
    // Records the highest point on the way and checks in each frame, arrival included, that taps
    // are refused.
    FramesUntil([&] {
        top = std::max(top, faller->getPositionY());
        EXPECT_FALSE(m_board->CheckCanClick());
        return faller->getPosition() == home;
    });
    // The start height is the centre of row 2, 72 * 2 + 36 = 180, and the hop lifts the tile by
    // 160 to 340 before it falls.
    EXPECT_FLOAT_EQ(top, 72.f * 2 + 36 + 160);
    EXPECT_FALSE(faller->m_bClickable) << "arrived, not yet at rest";
    // Arriving and becoming clickable are separate: the tile needs one more frame in place.
    Frames(1);
    EXPECT_TRUE(faller->m_bClickable);
    EXPECT_TRUE(m_board->CheckCanClick());
}

TEST_F(BoardTest, TwoEmptyColumnsCloseAndTheTilesRightOfThemSlideStraightTwoColumns) {
    // The 5s are the only tiles in columns 3 and 4, so popping them empties two adjacent columns.
    // The 3s on the left remain as a group and keep the level running.
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "33........", "212..12121", "1215521212"});
    // Remembers the tiles themselves, row 0 first and then row 1, to show later that the same
    // objects moved rather than new ones being made.
    std::vector<Star*> right;
    for (int row = 0; row < 2; ++row)
        for (int col = 5; col < 10; ++col)
            right.push_back(m_board->getStar(row, col));
    Tap(0, 3);
    FramesUntil([&] { return m_board->getListRec().empty(); });

    FramesUntil([&] {
        // Each tile must stay at the height of its row in every frame, so the slide is purely
        // horizontal.
        for (Star* star : right)
            EXPECT_FLOAT_EQ(star->getPositionY(), 72.f * star->m_nRow + 36) << "no hop, no fall";
        return Still();
    });
    for (size_t i = 0; i < right.size(); ++i) {
        // Undoes the order of collection: entry 7 was at row 1, column 7, and belongs in column 5
        // after the shift by two.
        const int row = int(i) / 5;
        const int col = 5 + int(i) % 5 - 2;
        EXPECT_EQ(m_board->getStar(row, col), right[i]);
        EXPECT_EQ(right[i]->m_nCol, col);
        EXPECT_EQ(right[i]->getPosition(), CellCenter(row, col));
    }
    EXPECT_FALSE(m_board->isNeedHoriAdjust());
    // The last occupied column was 9 and is 7 after closing the gap.
    EXPECT_EQ(m_board->getCheckEndCol(), 7);
}

TEST_F(BoardTest, ClearingTheLastGroupLeavesAnEmptyBoardThatHasEnded) {
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", "....22...."});
    Tap(0, 4);
    FramesUntil([&] { return m_board->getListRec().empty(); });
    EXPECT_FALSE(m_board->isNeedHoriAdjust());
    // With no occupied column left the value goes to -1, so code using it as an index must expect
    // that.
    EXPECT_EQ(m_board->getCheckEndCol(), -1);
    EXPECT_TRUE(m_board->isLevelEnd());
    EXPECT_EQ(m_board->getLeftStarNum(), 0);
}

// The two lowest rows of a board, row 1 given above row 0 as they appear on screen, and whether
// the level is over.
struct EndCase {
    const char* name;
    const char* row1;
    const char* row0;
    bool ended;
};

class LevelEndTest : public BoardTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, OnlyEdgeNeighboursOfOneColourKeepTheLevelGoing) {
    const EndCase& c = GetParam();
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", c.row1, c.row0});
    EXPECT_EQ(m_board->isLevelEnd(), c.ended);
}

// Diagonal and Mixed have equal colours touching only at corners, which does not make a group.
// Beside and Above cover the two directions that do.
INSTANTIATE_TEST_SUITE_P(Boards, LevelEndTest,
                         ::testing::Values(EndCase{"Diagonal", ".4........", "4.........", true},
                                           EndCase{"Beside", "..........", "44........", false},
                                           EndCase{"Above", "4.........", "4.........", false},
                                           EndCase{"Mixed", "12........", "21........", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TileColourIndexIsClampedToOneToFive) {
    // Covers both limits and values beyond them: -3 and 0 become 1, and 6 becomes 5.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {5, 5}, {6, 5}};
    for (const auto& [given, expected] : cases) {
        Star* star = Star::create(given, 2, 3);
        ASSERT_NE(star, nullptr) << given;
        EXPECT_EQ(star->getIndex(), expected) << given;
        // The image must follow the clamped colour, not the number passed in. STREQ compares the
        // characters, as comparing the pointers would prove nothing about the text.
        EXPECT_STREQ(star->getPath(), Star::ImageForColor(expected)) << given;
    }
}

}  // namespace
}  // namespace board_test
