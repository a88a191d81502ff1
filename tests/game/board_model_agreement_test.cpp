// SPDX-License-Identifier: MIT
// The board node and a rules grid of its own, played side by side through whole levels:
// after every tap the node's tiles stand where the rules put the colours.

#include <random>

#include "Board/Grid.h"
#include "BoardFixture.h"

namespace board_test {
namespace {

// The colours equal to `expected`, every tile knowing its cell and, once the board is
// still, standing on its cell centre.
void ExpectTilesMatch(const Tabbix& node, const board::Grid& expected, int move, bool still) {
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const Star* star = node.getStar(row, col);
            ASSERT_EQ(star ? star->getColor() : 0, expected.color(row, col))
                << "move " << move << " cell " << row << "," << col;
            ASSERT_EQ(node.getGrid().color(row, col), expected.color(row, col));
            if (!star)
                continue;
            EXPECT_EQ(star->m_nRow, row);
            EXPECT_EQ(star->m_nCol, col);
            if (still) {
                EXPECT_EQ(star->getPosition(), CellCenter(row, col)) << "move " << move;
            }
        }
    }
}

class PlayThroughTest : public BoardTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(PlayThroughTest, AfterEveryTapTheTilesStandWhereTheRulesPutTheirColours) {
    std::mt19937 random(GetParam());
    std::string text(100, '0');
    for (char& ch : text)
        ch = char('1' + random() % 5);
    Resume(text, "");
    board::Grid rules = board::Grid::FromText(text.c_str());
    Frames(2);

    int moves = 0;
    while (!rules.isLevelEnd()) {
        // Any group, by chance, tapped at any of its cells.
        board::Group groups[board::Grid::kMaxGroups];
        const int count = rules.groups(groups);
        ASSERT_GT(count, 0);
        const board::Group& group = groups[random() % count];
        std::vector<board::Cell> cells;
        rules.groupInSweepOrder(group.first.row, group.first.col, cells);
        const board::Cell tapped = cells[random() % cells.size()];

        ASSERT_TRUE(m_board->CheckCanClick()) << "move " << moves;
        const int before = Record()->getCurScore();
        Tap(tapped.row, tapped.col);
        EXPECT_EQ(Record()->getCurScore() - before, board::GroupPoints(group.size));
        rules.eliminate(tapped.row, tapped.col);
        ++moves;
        // Until the board takes taps again, or the level has ended (its tiles may still
        // be on their way then).
        FramesUntil([&] {
            return (m_board->getListRec().empty() && m_board->CheckCanClick()) ||
                   Status() != kStatusRunning;
        });
        ExpectTilesMatch(*m_board, rules, moves, Status() == kStatusRunning);
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(m_board->isLevelEnd());
    EXPECT_EQ(m_board->getLeftStarNum(), rules.tilesLeft());
    EXPECT_GT(moves, 10);
}

TEST_F(BoardTest, TheRecordsTablesAndTheRulesGiveTheSamePointsAndBonus) {
    for (int n = 0; n <= 101; ++n) {
        EXPECT_EQ(Record()->getScoreByReduceNum(n), board::GroupPoints(n)) << n << " tiles";
        EXPECT_EQ(Record()->getScoreByLeftNum(n), board::LeftoverBonus(n)) << n << " left";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayThroughTest, ::testing::Values(1u, 2u, 3u, 2024u));

}  // namespace
}  // namespace board_test
