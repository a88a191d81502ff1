// SPDX-License-Identifier: MIT
// How the coin offer hands back to the flow that opened it, by mode.

#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;

// Opens the coin offer on top of a fail dialog or a game screen and checks what closing it does to
// the screen that opened it. Each test launches the game, links opener and offer through
// OpenOffer, then presses the offer's buttons. The mode picks the outcome, and from the fail
// dialog it also matters whether the coins were taken before the close.
class CoinOfferModeTest : public LaunchedGameTest {
protected:
    void SetUp() override {
        LaunchedGameTest::SetUp();
        Launch();
    }

    // Opener and mode must be set before a button is pressed, since the close hands back through
    // them. If the offer does not open, the opener's input stays on and the caller gets null.
    CoinShowLayer* OpenOffer(TabbixBaseLayer* opener, int mode) {
        auto* offer = OpenLayer<CoinShowLayer>("CoinShowLayer", "CoinShowLayer", 6, kTagCoinShow);
        if (!offer)
            return nullptr;
        offer->SetOpener(opener);
        offer->SetMode(mode);
        opener->SwitchControl(false);
        return offer;
    }

    GameFailLayer* OpenFailDialog() {
        auto* fail = OpenLayer<GameFailLayer>("GameFailLayer", "GameFail", 5, kTagGameFail);
        if (fail)
            fail->SetDismissed(false);
        return fail;
    }
};

TEST_F(CoinOfferModeTest, FromTheFailDialogClosingGivesTheLevelUp) {
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setLevel(3);
    record->setCurScore(4000);
    GameFailLayer* fail = OpenFailDialog();
    ASSERT_NE(fail, nullptr);
    CoinShowLayer* offer = OpenOffer(fail, CoinShowLayer::kModeFromFail);
    ASSERT_NE(offer, nullptr);

    Press(offer->m_pBtnClose);
    // The record is reset by the press itself, before any frame runs; only the dialog's exit takes
    // time.
    EXPECT_EQ(record->getLevel(), 1);
    EXPECT_EQ(record->getCurScore(), 0);
    Frames(60);  // the dialog moves out, then leaves for the menu
    EXPECT_EQ(Child<GameFailLayer>(kTagGameFail), nullptr);
    EXPECT_EQ(Child<CoinShowLayer>(kTagCoinShow), nullptr);
    EXPECT_NE(Child<CenterLayer>(kTagCenterLayer), nullptr);
}

TEST_F(CoinOfferModeTest, FromTheFailDialogTakingTheOfferKeepsTheLevel) {
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setLevel(3);
    record->setCurScore(4000);
    GameFailLayer* fail = OpenFailDialog();
    ASSERT_NE(fail, nullptr);
    CoinShowLayer* offer = OpenOffer(fail, CoinShowLayer::kModeFromFail);
    ASSERT_NE(offer, nullptr);

    Press(offer->m_pBtnReback);
    EXPECT_EQ(record->getCurMoney(), 218);
    // Taking the coins marks the fail dialog, and the same close that gave the level up in the
    // test above now leaves level 3 and the dialog in place.
    EXPECT_TRUE(fail->IsOfferTaken());
    Press(offer->m_pBtnClose);
    Frames(60);
    EXPECT_EQ(Child<GameFailLayer>(kTagGameFail), fail);
    EXPECT_EQ(record->getLevel(), 3);
}

TEST_F(CoinOfferModeTest, AtALevelStartClosingGoesOnWithTheStart) {
    auto* menu = Child<CenterLayer>(kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    Scene()->removeChild(menu);
    auto* game = OpenLayer<TabbixLayer>("TabbixLayer", "TabbixLayer", 2, kTagTabbixLayer);
    ASSERT_NE(game, nullptr);
    CoinShowLayer* offer = OpenOffer(game, CoinShowLayer::kModeLevelStart);
    ASSERT_NE(offer, nullptr);
    // Checked before the close, so the timer found after it must have been started by the close.
    EXPECT_FALSE(game->isScheduled("OnShowStars"));

    Press(offer->m_pBtnReback);  // the game screen's coins follow the grant
    ASSERT_NE(game->getCoinLabel(), nullptr);
    EXPECT_EQ(game->getCoinLabel()->getString(), "218");
    Press(offer->m_pBtnClose);
    EXPECT_TRUE(game->isScheduled("OnShowStars"));
    Frames(1);
    EXPECT_EQ(Child<CoinShowLayer>(kTagCoinShow), nullptr);
}

}  // namespace
