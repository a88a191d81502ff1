// SPDX-License-Identifier: MIT
// The level-failed dialog: continuing for a life or 10 coins, the countdown, the coin offer
// and giving the level up.

#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

// Puts the level-failed dialog on screen over a level that was just lost, then lets a tap or the
// countdown decide how it ends. Both ways out share one rule: a life or 10 coins replays the level
// on a new game screen, and too few of both opens the coin offer. Closing the offer then gives the
// level up, unless its award was taken, which starts the countdown again. Tests stock the record
// first, then act, then let time run before they look at the scene.
constexpr int kFailedLevel = 3;

// A level lost on screen: the board is back in the running state, the record holds the
// failure, and the dialog is up with its countdown running.
class FailTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it must be
        // checked here before the scene is used.
        if (HasFatalFailure())
            return;
        m_fail = Child<GameFailLayer>(kTagGameFail);
        ASSERT_NE(m_fail, nullptr);
        m_screen->getBoard()->setInitialState(
            std::make_unique<GameRunningState>(m_screen->getBoard()));
        Record()->setLevel(kFailedLevel);
        // 2500 is the score at the start of the level and 3000 the score when it was lost; a
        // replay must go back to the first.
        Record()->setLastScore(2500);
        Record()->setCurScore(3000);
        Record()->setFailLv(kFailedLevel);
        Record()->setFailScore(3000);
        // Cleared before ShowFail(), so the dialog starts as one that has not been answered yet.
        m_fail->SetDismissed(false);
        m_fail->ShowFail();
    }

    void Stock(int lives, int coins) {
        Record()->setLifeItemCount(lives);
        Record()->setCurMoney(coins);
    }

    // True once another game screen stands under the tag. No screen at all counts as false, and
    // m_screen is only compared as an address, so it may already be gone.
    bool ScreenReplaced() const {
        auto* now = Child<TabbixLayer>(kTagTabbixLayer);
        return now && now != m_screen;
    }

    GameFailLayer* m_fail = nullptr;  // owned by the scene
};

struct RetryCase {
    int lives, coins;
    int livesAfter, coinsAfter;
    bool continues;
    int taps = 1;  // a second tap lands while the dialog leaves
};

class RetryTest : public FailTest, public ::testing::WithParamInterface<RetryCase> {};

// Each case stocks lives and coins, taps Retry, and compares what was spent. The paths exclude
// each other: either the screen is replaced or the offer is up.
TEST_P(RetryTest, RetryUsesALifeFirstThenTenCoinsElseOffersCoins) {
    const RetryCase& c = GetParam();
    Stock(c.lives, c.coins);
    for (int tap = 0; tap < c.taps; ++tap) {
        Press(m_fail->m_pBtnRetry);
        // Few enough frames that a second tap still meets the leaving dialog.
        Frames(5);
    }
    Seconds(0.5);
    EXPECT_EQ(Record()->getLifeItemCount(), c.livesAfter);
    EXPECT_EQ(Record()->getCurMoney(), c.coinsAfter);
    EXPECT_EQ(ScreenReplaced(), c.continues);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    EXPECT_EQ(offer != nullptr, !c.continues);
    if (c.continues) {
        EXPECT_EQ(Record()->getLevel(), kFailedLevel);
        EXPECT_EQ(Record()->getCurScore(), 2500);  // replayed from where the level began
    } else if (offer) {
        EXPECT_EQ(offer->GetMode(), CoinShowLayer::kModeFromFail);
        EXPECT_EQ(offer->GetOpener(), m_fail);
        EXPECT_TRUE(m_fail->IsOfferShown());
    }
}

// 10 coins are just enough and 9 are not. With 1 life and 50 coins the life goes and the coins
// stay. Two taps with 2 lives must cost only one.
INSTANTIATE_TEST_SUITE_P(Stock, RetryTest,
                         ::testing::Values(RetryCase{0, 10, 0, 0, true},
                                           RetryCase{0, 9, 0, 9, false},
                                           RetryCase{1, 50, 0, 50, true},
                                           RetryCase{2, 0, 1, 0, true, 2}));

// The countdown starts at 7. After 6.9 s it still shows 1 and nothing is spent; at 7.1 s it has
// run out and takes the 10 coins without a tap.
TEST_F(FailTest, CountdownRunningOutWithTenCoinsContinuesByItself) {
    Stock(0, 10);
    Seconds(6.9);
    EXPECT_EQ(m_fail->GetCountdown(), 1);
    ASSERT_NE(m_fail->m_pBmfCount, nullptr);
    EXPECT_EQ(m_fail->m_pBmfCount->getString(), "1");
    EXPECT_FALSE(ScreenReplaced());
    Seconds(0.2);
    EXPECT_EQ(Record()->getCurMoney(), 0);
    EXPECT_TRUE(ScreenReplaced());
}

TEST_F(FailTest, CountdownShortOfCoinsOffersCoinsAndClosingTheOfferGivesUp) {
    Stock(0, 5);
    Seconds(7.1);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetMode(), CoinShowLayer::kModeFromFail);
    // The count is back at 7 but stands still while the offer is open.
    EXPECT_EQ(m_fail->GetCountdown(), 7);
    EXPECT_FALSE(m_fail->IsMoveTimerRunning());

    offer->OnClose(nullptr, engine::ControlEvent::TouchUpInside);
    Seconds(0.5);
    EXPECT_NE(Child<CenterLayer>(kTagCenterLayer), nullptr);
    EXPECT_EQ(Child<TabbixLayer>(kTagTabbixLayer), nullptr);
    EXPECT_EQ(Child<GameFailLayer>(kTagGameFail), nullptr);
    // Giving up resets the game in progress to level 1 and score 0, but the failure stays in the
    // record, so the menu still has something to continue.
    EXPECT_EQ(Record()->getLevel(), 1);
    EXPECT_EQ(Record()->getCurScore(), 0);
    EXPECT_EQ(Record()->getFailLv(), kFailedLevel);
    EXPECT_EQ(Record()->getFailScore(), 3000);
}

TEST_F(FailTest, ClosingAnOfferThatWasTakenRestartsTheCountdownInsteadOfGivingUp) {
    Stock(0, 5);
    Seconds(7.1);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    ASSERT_NE(offer, nullptr);
    // Taking the award must come before closing, because the close handler decides between giving
    // up and going on by whether it was taken.
    offer->OnGetAward(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(m_fail->IsOfferTaken());
    offer->OnClose(nullptr, engine::ControlEvent::TouchUpInside);
    Seconds(0.5);
    EXPECT_EQ(Child<GameFailLayer>(kTagGameFail), m_fail);
    EXPECT_EQ(Child<CenterLayer>(kTagCenterLayer), nullptr);
    EXPECT_TRUE(m_fail->IsMoveTimerRunning());
    // Half a second has passed since the close, less than one step of the new countdown.
    EXPECT_EQ(m_fail->GetCountdown(), 7);
    EXPECT_EQ(Record()->getLevel(), kFailedLevel);

    // The new countdown ends like any other: the coins pay for the level.
    Seconds(7.0);
    // 0.5 s and 7.0 s together pass the full 7 s. The grant is added to the 5 coins, then the
    // replay takes 10.
    EXPECT_EQ(Record()->getCurMoney(), 5 + CoinShowLayer::kGrantCoins - 10);
    EXPECT_TRUE(ScreenReplaced());
}

}  // namespace
}  // namespace screen_test
