// SPDX-License-Identifier: MIT
// The opening sequence of a level: its steps at 0.5, 2.0 and 3.0 s, and the coin offer
// that takes the place of the third step on level 4.

#include "Interface/Shop/CoinShowLayer.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using OpeningTest = ScreenTest;

bool Dealt(TabbixLayer* screen) {
    return screen->getBoard()->getStatus() != -1;
}

TEST_F(OpeningTest, StepsFollowAtHalfTwoAndThreeSeconds) {
    Record()->setLevel(2);
    Record()->setCurScore(1200);
    m_screen->StartGame();
    EXPECT_EQ(Record()->getLastScore(), 1200);

    Frames(28);  // 0.47 s
    EXPECT_EQ(Record()->getSuccessLv(), 0);
    Frames(4);  // 0.53 s: the level before this one is recorded as passed
    EXPECT_EQ(Record()->getSuccessLv(), 1);
    EXPECT_EQ(Record()->getSuccessScore(), 1200);
    EXPECT_TRUE(m_screen->isScheduled("OnStart_Delay"));

    Frames(86);  // 1.97 s
    EXPECT_TRUE(m_screen->isScheduled("OnStart_Delay"));
    Frames(4);  // 2.03 s
    EXPECT_TRUE(m_screen->isScheduled("OnShowStars"));

    Frames(56);  // 2.97 s
    EXPECT_FALSE(Dealt(m_screen));
    Frames(4);  // 3.03 s: the board deals
    EXPECT_TRUE(Dealt(m_screen));
    EXPECT_EQ(m_screen->getDisplayedScore(), 1200);
}

TEST_F(OpeningTest, FirstLevelRecordsNoPass) {
    m_screen->StartGame();
    Seconds(1.0);
    EXPECT_EQ(Record()->getSuccessLv(), 0);
    EXPECT_EQ(Record()->getSuccessScore(), 0);
}

TEST_F(OpeningTest, LevelFourOpensTheCoinOfferAndDealsOneSecondAfterItCloses) {
    Record()->setLevel(4);
    m_screen->StartGame();
    Frames(32);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetMode(), CoinShowLayer::kModeLevelStart);
    EXPECT_EQ(offer->GetOpener(), m_screen);
    EXPECT_FALSE(m_screen->isBoardInputEnabled());
    EXPECT_FALSE(m_screen->isScheduled("OnStart_Delay"));

    Seconds(5.0);  // nothing goes on while the offer is up
    EXPECT_FALSE(Dealt(m_screen));

    offer->OnClose(nullptr, engine::ControlEvent::TouchUpInside);
    Frames(1);
    EXPECT_EQ(Child<CoinShowLayer>(kTagCoinShow), nullptr);
    Frames(56);
    EXPECT_FALSE(Dealt(m_screen));
    Frames(6);
    EXPECT_TRUE(Dealt(m_screen));
}

}  // namespace
}  // namespace screen_test
