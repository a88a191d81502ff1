// SPDX-License-Identifier: MIT
// The hint on the virtual clock: after 8 s of a still board the best group's tiles pulse,
// silently, until the next tap; asked for, it shows at once; its search stops at its
// budget; and it draws none of the game's random numbers.

#include <cstdlib>
#include <limits>

#include "Board/Grid.h"
#include "BoardFixture.h"
#include "engine/platform/PointerInput.h"

namespace board_test {
namespace {

// Five colours in stripes with a few groups of different sizes.
std::vector<std::string> Groups() {
    return {"1234512345", "2345123451", "3451234512", "4512345123", "5123451234",
            "1234512345", "2345123451", "3451234512", "4411234523", "4441234512"};
}

class HintTest : public BoardTest {
protected:
    const TabbixHint& Hint() const { return m_screen->getHint(); }

    // A finger on a cell, through the touch path to the screen.
    void FingerTap(int row, int col) {
        engine::PointerInput finger;
        finger.tap(engine::Director::instance().convertToUI(CellCenter(row, col)));
    }

    // Every tile of the grid at scale 1 and without a pulse.
    bool NoTilePulses() const {
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
                if (const Star* star = m_board->getStar(row, col))
                    if (star->getScaleX() != 1.f || star->getScaleY() != 1.f)
                        return false;
        return true;
    }

    // The largest scale a hinted tile reaches over `frames` frames.
    float PeakScale(int frames) {
        float peak = 0.f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            for (const board::Cell& cell : Hint().shownCells())
                peak = std::max(peak, m_board->getStar(cell.row, cell.col)->getScaleX());
        }
        return peak;
    }
};

TEST_F(HintTest, AfterEightStillSecondsTheBestGroupPulsesSilentlyUntilTheNextTap) {
    Place(Groups());
    m_sounds.clear();
    const int before = Record()->getCurScore();

    RunSeconds(7.9);
    EXPECT_FALSE(Hint().isShown());
    EXPECT_TRUE(NoTilePulses());
    RunSeconds(0.2);
    ASSERT_TRUE(Hint().isShown());

    // A real group of the board, pulsing gently.
    const std::vector<board::Cell> cells = Hint().shownCells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(m_board->getGrid().groupSize(cells[0].row, cells[0].col), int(cells.size()));
    const float peak = PeakScale(60);
    EXPECT_GT(peak, 1.03f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_TRUE(m_sounds.empty()) << m_sounds.front();
    EXPECT_EQ(Record()->getCurScore(), before);

    // A tap on a tile without a group changes nothing on the board, but the hint goes and
    // the 8 s start again.
    FingerTap(9, 9);
    ASSERT_EQ(Color(9, 9), 5);
    EXPECT_FALSE(Hint().isShown());
    EXPECT_TRUE(NoTilePulses());
    RunSeconds(7.9);
    EXPECT_FALSE(Hint().isShown());
    RunSeconds(0.2);
    EXPECT_TRUE(Hint().isShown());
    EXPECT_EQ(Hint().shownCells(), cells) << "the same board, the same hint";

    // Tapping the hinted group plays it; no hint while its tiles pop and fall.
    FingerTap(cells[0].row, cells[0].col);
    EXPECT_FALSE(Hint().isShown());
    EXPECT_TRUE(NoTilePulses());
    EXPECT_EQ(Record()->getCurScore(), before + board::GroupPoints(int(cells.size())));
}

TEST_F(HintTest, AskedForItShowsAtOnceAndItsSearchStopsAtItsBudget) {
    Place(Groups());
    Frames(1);
    m_screen->requestHint();
    ASSERT_TRUE(Hint().isShown());
    EXPECT_GE(Hint().shownCells().size(), 2u);

    // The search goes on in slices and stops for good at its budget.
    const int frames = FramesUntil([&] { return !Hint().isSearching(); }, 600);
    EXPECT_GT(frames, 10) << "a slice a frame, not all at once";
    EXPECT_LT(frames, 600);
    const uint64_t work = Hint().workDone();
    Frames(60);
    EXPECT_EQ(Hint().workDone(), work);

    // Tools and dialogs take the hint away: the screen's input goes off.
    m_screen->SwitchControl(false);
    Frames(1);
    EXPECT_FALSE(Hint().isShown());
    m_screen->requestHint();
    EXPECT_FALSE(Hint().isShown()) << "not while the screen takes no taps";
}

TEST_F(HintTest, ASettledBoardWantsNoFrameFromTheEndOfItsSearchUntilTheHintIsDue) {
    engine::Director& director = engine::Director::instance();
    Place(Groups());
    Frames(1);
    EXPECT_EQ(m_screen->secondsUntilUpdateWanted(), 0.0) << "the search runs every frame";
    const int frames = FramesUntil([&] { return !Hint().isSearching(); }, 600);
    ASSERT_LT(frames, 600);
    const double left = TabbixHint::kIdleSeconds - Hint().idleSeconds();
    ASSERT_GT(left, 0.0);
    EXPECT_NEAR(m_screen->secondsUntilUpdateWanted(), left, 1e-6);
    EXPECT_NEAR(director.secondsUntilFrameWanted(), left, 1e-6) << "nothing else is due";

    // One frame of all the waited time shows the hint on time; its pulse is an action.
    const uint64_t work = Hint().workDone();
    director.mainLoop(left);
    EXPECT_TRUE(Hint().isShown());
    EXPECT_EQ(Hint().workDone(), work);
    EXPECT_EQ(m_screen->secondsUntilUpdateWanted(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(director.secondsUntilFrameWanted(), 0.0);

    // A tap that pops a group moves tiles: every frame again until the board settles.
    const board::Cell cell = Hint().shownCells().front();
    FingerTap(cell.row, cell.col);
    Frames(1);
    EXPECT_EQ(m_screen->secondsUntilUpdateWanted(), 0.0);
    FramesUntil([&] { return m_board->IsSettled() && !Hint().isSearching(); }, 1200);
    EXPECT_GT(m_screen->secondsUntilUpdateWanted(), 0.0);
}

TEST_F(HintTest, TheGamesRandomSequenceIsTheSameWithAHintAsWithout) {
    Place(Groups());
    srand48(4242);
    RunSeconds(9);
    ASSERT_TRUE(Hint().isShown());
    std::vector<long> after;
    for (int i = 0; i < 6; ++i)
        after.push_back(lrand48());

    srand48(4242);
    std::vector<long> without;
    for (int i = 0; i < 6; ++i)
        without.push_back(lrand48());
    EXPECT_EQ(after, without);
}

}  // namespace
}  // namespace board_test
