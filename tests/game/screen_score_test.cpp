// SPDX-License-Identifier: MIT
// The counted-up score, the flying tile scores and the wait before the level-passed dialog.

#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameWin.h"
#include "engine/ui/LabelBMFont.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using ScoreTest = ScreenTest;

// Starts the counter (and one flying score) as an elimination does.
void StartCounting(TabbixLayer* screen) {
    std::deque<_tagStarPos> positions = {{0, 0, 0}};
    std::deque<int> scores = {5};
    screen->MoveScore(positions, scores);
}

TEST_F(ScoreTest, CounterStepsByTheGapToTheCurrentScore) {
    const struct {
        int gap;
        int step;
    } rows[] = {{500, 10}, {501, 30}, {300, 2}, {50, 1}, {51, 2}, {1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gap);
        Record()->setCurScore(1000 + row.gap);
        m_screen->setDisplayedScore(1000);
        StartCounting(m_screen);
        Frames(1);
        EXPECT_EQ(m_screen->getDisplayedScore(), 1000 + row.step);
    }
}

TEST_F(ScoreTest, CounterReachesTheScoreExactlyAndStops) {
    Record()->setCurScore(1234);
    m_screen->setDisplayedScore(0);
    StartCounting(m_screen);
    Seconds(3.5);  // 25 frames of 30, 20 of 10, 125 of 2, then the last 50 one by one
    EXPECT_LT(m_screen->getDisplayedScore(), 1234);
    Seconds(0.2);
    EXPECT_EQ(m_screen->getDisplayedScore(), 1234);
    EXPECT_FALSE(m_screen->isScheduled("RefreshScore"));
}

TEST_F(ScoreTest, CounterAheadOfTheScoreStopsAndKeepsShowingIt) {
    engine::LabelBMFont* shown = engine::LabelBMFont::create("", "fonts/tabbix_w.fnt");
    ASSERT_NE(shown, nullptr);
    m_screen->onAssignMember(m_screen, "bmf_score2", shown);
    Record()->setCurScore(1000);
    m_screen->setDisplayedScore(1500);
    StartCounting(m_screen);
    Frames(1);
    EXPECT_EQ(m_screen->getDisplayedScore(), 1500);
    EXPECT_EQ(shown->getString(), "1500");
    EXPECT_FALSE(m_screen->isScheduled("RefreshScore"));
}

TEST_F(ScoreTest, ScoresPastThePositionsDoNotFly) {
    std::deque<_tagStarPos> positions = {{1, 2, 0}, {3, 4, 0}};
    std::deque<int> scores = {5, 15, 25};
    m_screen->MoveScore(positions, scores);
    const auto& queue = m_screen->getScoreMoveQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].row, 1);
    EXPECT_EQ(queue[0].col, 2);
    EXPECT_EQ(queue[0].score, 5);
    EXPECT_EQ(queue[1].row, 3);
    EXPECT_EQ(queue[1].col, 4);
    EXPECT_EQ(queue[1].score, 15);
    EXPECT_EQ(positions.size(), 2u);  // the caller's list stays as it was

    // One leaves every 0.12 s: frames 8 and 15 at 60 fps.
    Frames(7);
    EXPECT_EQ(queue.size(), 2u);
    Frames(1);
    EXPECT_EQ(queue.size(), 1u);
    Frames(7);
    EXPECT_TRUE(queue.empty());
}

TEST_F(ScoreTest, NoScoresStartNoTimer) {
    std::deque<_tagStarPos> positions = {{1, 2, 0}};
    std::deque<int> scores;
    m_screen->MoveScore(positions, scores);
    EXPECT_TRUE(m_screen->getScoreMoveQueue().empty());
    EXPECT_FALSE(m_screen->isScheduled("_MoveScore"));
    EXPECT_FALSE(m_screen->isScheduled("RefreshScore"));
}

bool AwardLabelShown(const TabbixLayer* screen) {
    for (engine::Node* child : screen->getChildren()) {
        auto* label = dynamic_cast<engine::LabelBMFont*>(child);
        if (label && label->getFntFile() == "fonts/lunkomissionfont.fnt" && label->isVisible())
            return true;
    }
    return false;
}

TEST_F(ScoreTest, NoAwardShowsNoLabelAndThePassDialogFollowsAfterTheWait) {
    auto* win = Child<GameWin>(kTagGameWin);
    ASSERT_NE(win, nullptr);
    Tabbix* board = m_screen->getBoard();
    auto pass = std::make_unique<GamePassLevelState>(board);
    pass->m_bFinished = true;  // the leftover countdown is over
    board->setInitialState(std::move(pass));
    std::deque<_tagStarPos> positions = {{0, 0, 0}};
    std::deque<int> scores = {5};
    m_screen->MoveScore(positions, scores);

    // The score leaves at frame 8; frame 15 finds the queue empty and starts the 0.8-s
    // wait, which ends near frame 63.
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(AwardLabelShown(m_screen)) << "frame " << frame;
        ASSERT_FALSE(win->isVisible()) << "frame " << frame;
    }
    Frames(6);
    EXPECT_TRUE(win->isVisible());
}

}  // namespace
}  // namespace screen_test
