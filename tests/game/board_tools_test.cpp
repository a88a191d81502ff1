// SPDX-License-Identifier: MIT
// The tools as they run: the hammer's strike and charge, the palette and the recolour with
// its charge, and the shuffle's draws and its return to play.

#include <cstdlib>
#include <map>

#include "BoardFixture.h"

namespace board_test {
namespace {

// No groups except a pair at each end of the top row, so a strike does not end the level.
std::vector<std::string> QuietBoard() {
    // The picture starts from the groupless board and replaces the string at index 0, where "33"
    // and "44" are the two pairs and the 2s and 1s between them alternate.
    std::vector<std::string> picture = NoGroups();
    picture[0] = "3321212144";
    return picture;
}

// Looks at direct children alone, so an effect nested deeper in the tree would not be counted. The
// bool from the comparison adds 0 or 1.
int ChildrenTagged(engine::Node* parent, int tag) {
    int n = 0;
    for (engine::Node* child : parent->getChildren())
        n += child->getTag() == tag;
    return n;
}

// One strike: the cell tapped, the number of tiles it must take, and the tool and coin counts
// before and after.
struct HammerCase {
    int row, col;
    int struck;
    int hammers, coins;
    int hammersAfter, coinsAfter;
};

class HammerTest : public BoardTest, public ::testing::WithParamInterface<HammerCase> {};

// Follows one strike through its two phases. During the effect the tiles are selected but still on
// the board and nothing is paid; once it ends the tiles go, the charge is made and play resumes.
// Checks on both sides of that moment fix the order.
TEST_P(HammerTest, StrikesTheBlockAroundTheTileThenReducesAndCharges) {
    const HammerCase& c = GetParam();
    Place(QuietBoard());
    Record()->setHammerCount(c.hammers);
    Record()->setCurMoney(c.coins);

    m_board->useHammer();
    ASSERT_EQ(Status(), kStatusHammer);
    Tap(c.row, c.col);
    EXPECT_EQ(int(m_board->getSelection().size()), c.struck);
    // The effects carry consecutive tags from 500, one for each struck tile. With 4 struck, tags
    // 500 to 503 are present once and 504 to 508 are absent.
    for (int tag = 500; tag <= 508; ++tag)
        EXPECT_EQ(ChildrenTagged(m_screen, tag), tag < 500 + c.struck ? 1 : 0) << tag;
    EXPECT_EQ(Sounds("sounds/skill.mp3").size(), 1u);
    // No log line about missing effect frames may appear here, which shows that the frames were
    // found.
    EXPECT_EQ(LogCount("tool effect frames"), 0);

    // At 1.0 second the effect is still running, and 0.4 seconds later it must be over. The two
    // steps together make the 1.4 seconds that the other tool tests wait in one go.
    RunSeconds(1.0);
    Tap(5, 8);  // refused while the effect plays
    EXPECT_EQ(int(m_board->getSelection().size()), c.struck);
    EXPECT_EQ(m_board->getLeftStarNum(), 100);
    EXPECT_EQ(Record()->getHammerCount(), c.hammers);

    RunSeconds(0.4);
    EXPECT_EQ(m_board->getLeftStarNum(), 100 - c.struck);
    EXPECT_EQ(Record()->getHammerCount(), c.hammersAfter);
    EXPECT_EQ(Record()->getCurMoney(), c.coinsAfter);
    EXPECT_EQ(Record()->getCurScore(), 0) << "struck tiles score nothing";
    EXPECT_EQ(Status(), kStatusRunning);
    EXPECT_FALSE(m_board->isHammerEffectPlaying());
    // All nine possible tags are checked, so an effect node left behind on the screen fails the
    // test.
    for (int tag = 500; tag <= 508; ++tag)
        EXPECT_EQ(ChildrenTagged(m_screen, tag), 0) << tag;
}

// The strike covers three by three cells, cut off at the border: 2x2 = 4 in a corner, 2x3 = 6 at
// an edge, 9 inside. The charges differ too: without a hammer 5 coins are paid (12 to 7), while an
// owned hammer is spent first and the coins stay at 12.
INSTANTIATE_TEST_SUITE_P(Cells, HammerTest,
                         ::testing::Values(HammerCase{0, 0, 4, 0, 12, 0, 7},
                                           HammerCase{9, 5, 6, 2, 12, 1, 12},
                                           HammerCase{5, 5, 9, 1, 0, 0, 0}));

TEST_F(BoardTest, HammerWithoutItsEffectFramesStillEndsAfterTheEffectTime) {
    // The frame cache is one shared instance, so it has to be emptied before the strike that looks
    // the frames up.
    engine::SpriteFrameCache::instance().removeAll();
    Place(QuietBoard());
    Record()->setHammerCount(1);
    m_board->useHammer();
    Tap(0, 0);
    // One line for each tile struck in the corner, so a missing frame is reported and the strike
    // goes on.
    EXPECT_EQ(LogCount("tool effect frames"), 4);
    RunSeconds(1.4);
    EXPECT_EQ(m_board->getLeftStarNum(), 96);
    EXPECT_EQ(Status(), kStatusRunning);
    // The running status comes back before the tiles have necessarily settled, so the test waits
    // for them to be still before it asks for clicks to be accepted.
    FramesUntil([&] { return Still(); });
    EXPECT_TRUE(m_board->CheckCanClick());
}

struct RecolourCase {
    int tools, coins;
    int toolsAfter, coinsAfter;
};

class RecolourTest : public BoardTest, public ::testing::WithParamInterface<RecolourCase> {};

// Walks through the whole tool: open the palette, tap a tile too early, pick one colour, change to
// another, then recolour. The last colour picked is the one that counts.
TEST_P(RecolourTest, PaletteChoiceThenATileTapRecoloursItAndCharges) {
    const RecolourCase& c = GetParam();
    Place(QuietBoard());
    Record()->setChangeColorCount(c.tools);
    Record()->setCurMoney(c.coins);

    m_board->OnChangeColor(engine::Vec2(400.f, 100.f));
    ASSERT_EQ(Status(), kStatusChangeColor);
    // Tag 503 is the banner while this tool is active; in a hammer strike the same number marks an
    // effect.
    ASSERT_NE(m_screen->getChildByTag(503), nullptr) << "banner";
    const float xs[] = {132, 218, 304, 391, 477};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(m_board->getColorStar(i), nullptr);
        EXPECT_EQ(m_board->getColorStar(i)->getPosition(), engine::Vec2(xs[i], 775.f));
        // Index and colour differ by one: palette entry 2 shows colour 3 and entry 4 shows colour
        // 5.
        EXPECT_EQ(m_board->getColorStar(i)->getColor(), i + 1);
    }

    Tap(4, 4);  // no colour picked yet: nothing
    EXPECT_EQ(ChildrenTagged(m_screen, 501), 0);

    // Both pointers are used only before the recolour, because the palette is removed when it
    // finishes.
    Star* three = m_board->getColorStar(2);
    Star* five = m_board->getColorStar(4);
    m_board->onClick(three->getPosition());
    // Gives the scale change time to finish. The picked entry grows to 1.2, and the next pick must
    // bring it back to 1.
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(three->getScale(), 1.2f);
    m_board->onClick(five->getPosition());
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(three->getScale(), 1.f);
    EXPECT_FLOAT_EQ(five->getScale(), 1.2f);
    EXPECT_EQ(m_board->getChosenColor(), 5);

    // If the tile already had colour 5, the check after the effect would pass without any
    // recolour.
    ASSERT_NE(Color(4, 4), 5);
    Tap(4, 4);
    EXPECT_EQ(ChildrenTagged(m_screen, 501), 1);
    EXPECT_TRUE(m_board->isChangeColorEffectPlaying());
    RunSeconds(1.4);
    EXPECT_EQ(Color(4, 4), 5);
    EXPECT_EQ(m_board->getStar(4, 4)->getPosition(), CellCenter(4, 4));
    EXPECT_EQ(m_board->getColorStar(0), nullptr) << "palette removed";
    EXPECT_EQ(m_screen->getChildByTag(503), nullptr) << "banner removed";
    EXPECT_EQ(Status(), kStatusRunning);
    EXPECT_FALSE(m_board->isChangeColorEffectPlaying());
    EXPECT_EQ(Record()->getChangeColorCount(), c.toolsAfter);
    EXPECT_EQ(Record()->getCurMoney(), c.coinsAfter);
}

// An owned tool is spent first; without one, 5 coins are paid (12 to 7). With no tool and 3 coins,
// the counts stay as they were.
INSTANTIATE_TEST_SUITE_P(Charges, RecolourTest,
                         ::testing::Values(RecolourCase{1, 0, 0, 0}, RecolourCase{0, 12, 0, 7},
                                           RecolourCase{0, 3, 0, 3}));

TEST_F(BoardTest, ShuffleOfSevenTilesDrawsSevenValuesWithModuliSevenDownToOne) {
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "3.........", "123451...."});
    // A column is below 10, so the keys cannot collide, and the map's ascending order is the
    // row-major order in which the tiles draw.
    std::map<int, Star*> before;  // key 100 row + col
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (Star* star = m_board->getStar(row, col))
                before[row * 100 + col] = star;
    ASSERT_EQ(before.size(), 7u);

    // The shuffle is seeded from this clock, so the time is read before it starts. Seconds times
    // 1000 plus milliseconds gives the seed: 2 s and 345678 us make 2345. Large values wrap to 32
    // bits.
    const engine::TimeOfDay now = engine::Director::instance().getClock().timeOfDay();
    m_board->useReset();
    // Takes the value that follows the shuffle's own draws. The replay below must arrive at the
    // same value, which fixes how many draws were made.
    const long next = lrand48();
    ASSERT_EQ(Status(), kStatusReset);

    // The same draws made by hand: tile after tile in row-major order, each takes the k-th
    // of the cells still free, k = draw % free cells.
    srand48(long(int32_t(uint32_t(now.seconds) * 1000u + uint32_t(now.microseconds / 1000))));
    std::vector<int> free;
    for (const auto& entry : before)
        free.push_back(entry.first);
    for (const auto& entry : before) {
        // With 7 cells free, a draw of 16 gives k = 2, the third free cell. The last tile has
        // modulus 1 and still uses up a draw.
        const size_t k = size_t((unsigned long)lrand48() % free.size());
        const int key = free[k];
        // Erasing keeps the remaining cells in order. Filling the hole with the last cell would
        // make later values of k point elsewhere.
        free.erase(free.begin() + long(k));
        EXPECT_EQ(m_board->getStar(key / 100, key % 100), entry.second) << "from " << entry.first;
        // The destination is set at once, before any frame has moved the tile.
        EXPECT_EQ(entry.second->getDestPos(), CellCenter(key / 100, key % 100));
    }
    EXPECT_EQ(lrand48(), next) << "exactly seven draws";

    Frames(1);
    EXPECT_NE(Status(), kStatusReset);
}

// A single tile has its own cell as the one free cell, so it stays put and there is no movement
// whose end could finish the tool. One frame must be enough to leave the reset status; the 1980
// points then exceed the 1000 needed for level 1.
TEST_F(BoardTest, ShuffleThatMovesNoTileStillEndsTheToolAndTestsForTheLevelEnd) {
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", "4........."});
    m_board->useReset();
    ASSERT_EQ(Status(), kStatusReset);
    Frames(1);
    EXPECT_EQ(Status(), kStatusPassLevel) << "one tile left: 1980 bonus passes level 1";
    EXPECT_EQ(Record()->getCurScore(), 1980);
}

}  // namespace
}  // namespace board_test
