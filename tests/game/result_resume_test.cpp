// SPDX-License-Identifier: MIT
// A level result left on screen and rebuilt by the main menu on a new game screen.

#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using ResumeTest = ScreenTest;

// Fills the record with a pending result and calls the resume method the game screen has for it,
// without playing a level. Both methods copy the pending level and score into the current ones,
// then show the matching dialog. A pass puts the board in its passed state and drops the dialog in
// from above, while a failure leaves the board running and shows the dialog in place.
TEST_F(ResumeTest, PendingPassDropsThePassDialogInWithItsStars) {
    Record()->setSuccessLv(3);
    Record()->setSuccessScore(5000);
    m_screen->OnResumeSuccess();
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusPassLevel);
    EXPECT_EQ(Record()->getLevel(), 3);
    EXPECT_EQ(Record()->getCurScore(), 5000);
    EXPECT_FALSE(m_screen->isBoardInputEnabled());

    auto* win = Child<GameWin>(kTagGameWin);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    // Still at the start of its drop, 1280 points above its resting place at 0.
    EXPECT_FLOAT_EQ(win->getPositionY(), 1280.f);
    ASSERT_NE(win->m_pBmfGameScore, nullptr);
    EXPECT_EQ(win->m_pBmfGameScore->getString(), "5000");
    Seconds(1.6);  // the drop takes 1.5 s; the stars and the offer window follow
    EXPECT_FLOAT_EQ(win->getPositionY(), 0.f);
    EXPECT_TRUE(win->m_pSpWin[0]->isVisible());
    // Level 3 is among the levels that get an offer window.
    EXPECT_NE(win->GetOfferPopup(), nullptr);
}

TEST_F(ResumeTest, PendingFailureShowsTheFailDialogAtOnceWithItsCountdown) {
    Record()->setFailLv(5);
    Record()->setFailScore(9000);
    m_screen->OnResumeFailed();
    // The board must be running although the level was lost, since the player may still pay to go
    // on.
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusRunning);
    EXPECT_EQ(Record()->getLevel(), 5);
    EXPECT_EQ(Record()->getCurScore(), 9000);

    auto* fail = Child<GameFailLayer>(kTagGameFail);
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->isVisible());
    EXPECT_FLOAT_EQ(fail->getPositionY(), 0.f);
    EXPECT_TRUE(fail->IsMoveTimerRunning());
    ASSERT_NE(fail->m_pBmfMission, nullptr);
    EXPECT_EQ(fail->m_pBmfMission->getString(), LevelLineText(5));
    // Just past the first one-second step, so the count has gone from 7 to 6.
    Seconds(1.05);
    EXPECT_EQ(fail->GetCountdown(), 6);
}

}  // namespace
}  // namespace screen_test
