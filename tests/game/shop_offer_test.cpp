// SPDX-License-Identifier: MIT
#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/CoinItem.h"
#include "Interface/Shop/CoinLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Shop/FreshLayers.h"
#include "Interface/Shop/GhostLayer.h"
#include "Interface/Shop/ShopLayer.h"
#include "User/Item.h"
#include "frame_fixture.h"

namespace {

using frame_test::LaunchedGameTest;

// Drives the menu's coin offer, reward, gift pack and coin shop by pressing their buttons, and
// checks what each one grants. Every test starts from a launched game with the menu up and a store
// without coins, so expected totals are the grants themselves. A grant is followed through the
// record, the saved settings and the menu's coin label, which share one amount. Closing is checked
// after a frame, together with the menu getting its input back.
class ShopTest : public LaunchedGameTest {
protected:
    void SetUp() override {
        LaunchedGameTest::SetUp();
        Launch();
        m_menu = Child<CenterLayer>(kTagCenterLayer);
        ASSERT_NE(m_menu, nullptr);
    }
    // Owned by the scene, so it must not be used once the menu is removed. The assertion in SetUp
    // is fatal, which keeps a test body from running with a null menu.
    CenterLayer* m_menu = nullptr;
};

TEST_F(ShopTest, CoinOfferGrantsAndStaysOpenUntilClosed) {
    Press(m_menu->m_pBtnCoin);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetMode(), CoinShowLayer::kModeDefault);
    EXPECT_EQ(offer->GetOpener(), m_menu);
    EXPECT_FALSE(m_menu->m_pBtnStartGame->isEnabled());

    // Input goes off first, so that the enabled button checked after the press shows the effect of
    // the grant's refresh.
    offer->SwitchControl(false);
    Press(offer->m_pBtnReback);
    EXPECT_EQ(getTabbixDataMgr()->getCurMoney(), 218);
    // The amount is in the settings before a frame runs or the offer closes, so a grant does not
    // depend on how the dialog is left.
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("cur_money"), 218);
    EXPECT_EQ(m_menu->m_pBmfCoin->getString(), "218");
    EXPECT_TRUE(offer->m_pBtnReback->isEnabled());  // the refresh switched it back on
    // Gives a pending removal the chance to happen; the offer must still be there afterwards.
    Frames(1);
    EXPECT_EQ(Child<CoinShowLayer>(kTagCoinShow), offer);

    Press(offer->m_pBtnClose);
    Frames(1);
    EXPECT_EQ(Child<CoinShowLayer>(kTagCoinShow), nullptr);
    EXPECT_TRUE(m_menu->m_pBtnStartGame->isEnabled());
}

TEST_F(ShopTest, RewardGrantsSixCoinsAndCloses) {
    Press(m_menu->m_pBtnReward);
    auto* reward = Child<GhostLayer>(kTagGhostLayer);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(m_menu->m_pBtnCoin->isEnabled());
    Press(reward->m_pBtnReback1);
    // No close button is pressed here: taking the reward is what closes this layer, and the menu's
    // buttons come back with it.
    Frames(1);
    EXPECT_EQ(Child<GhostLayer>(kTagGhostLayer), nullptr);
    EXPECT_EQ(getTabbixDataMgr()->getCurMoney(), 6);
    EXPECT_TRUE(m_menu->m_pBtnCoin->isEnabled());
    EXPECT_TRUE(m_menu->m_pBtnReward->isVisible());
}

TEST_F(ShopTest, GiftPackGrantsItsConfiguredContents) {
    const _tagShopGift* pack = getPStringData()->GetShopGift(1);
    if (!pack)
        GTEST_SKIP() << "no gift pack 1 in the configuration";
    // Item ids 200 to 203 map to slots 0 to 3 by subtracting 200, and id 300 is coins, slot 4. So
    // an entry with id 202 and num 3 adds 3 to expected[2]. Amounts are summed because a pack may
    // list the same item more than once, and ids that fall outside the five slots are not counted.
    int expected[5] = {};  // hammers, colour, reset, lives, coins
    for (const _tagGiftData& entry : pack->items) {
        const int slot = entry.itemconfid == 300 ? 4 : entry.itemconfid - 200;
        if (slot >= 0 && slot < 5)
            expected[slot] += entry.num;
    }
    Press(m_menu->m_pBtnGift);
    auto* shop = Child<ShopLayer>(kTagShopLayer);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->hasTargetedTouch());
    Press(shop->m_pBtnBuy1);
    TabbixDataMgr* r = getTabbixDataMgr();
    EXPECT_EQ(r->getHammerCount(), expected[0]);
    EXPECT_EQ(r->getChangeColorCount(), expected[1]);
    EXPECT_EQ(r->getResetCount(), expected[2]);
    EXPECT_EQ(r->getLifeItemCount(), expected[3]);
    EXPECT_EQ(r->getCurMoney(), expected[4]);
    // The label is compared while the shop is still open, so the menu underneath must be refreshed
    // by the purchase and not by the close.
    EXPECT_EQ(m_menu->m_pBmfCoin->getString(), std::to_string(expected[4]));

    Press(shop->m_pBtnClose);
    Frames(1);
    EXPECT_EQ(Child<ShopLayer>(kTagShopLayer), nullptr);
    EXPECT_TRUE(m_menu->m_pBtnGift->isEnabled());
}

TEST_F(ShopTest, CoinShopListsTwoPacksPerRow) {
    // Three packs: the second row's second cell has no record and keeps its layout texts.
    getPStringData()->LoadGiftInfo(R"(<coinitem>
        <Param index="0" coin="coin_1" num="15" num1="+0" dec="hot"/>
        <Param index="1" coin="coin_2" num="35" num1="+5" dec=""/>
        <Param index="2" coin="coin_3" num="60" num1="+10" dec="best"/></coinitem>)");
    Press(m_menu->m_pBtnShop);
    auto* shop = Child<CoinLayer>(kTagCoinLayer);
    ASSERT_NE(shop, nullptr);
    Frames(1);
    ASSERT_NE(shop->GetScroll(), nullptr);
    engine::TableView* table = shop->GetScroll()->GetTableView();
    ASSERT_NE(table, nullptr);
    // Rows are rounded up: three packs at two per row need two rows, the second one half filled.
    EXPECT_EQ(shop->GetScroll()->numberOfCellsInTableView(table), 2);
    EXPECT_EQ(table->getPosition().x, 30.f);
    EXPECT_EQ(table->getPosition().y, 60.f);

    engine::TableViewCell* row1 = table->cellAtIndex(1);
    ASSERT_NE(row1, nullptr);
    auto* third = dynamic_cast<CoinItem*>(row1->getChildByTag(0));
    auto* fourth = dynamic_cast<CoinItem*>(row1->getChildByTag(1));
    ASSERT_NE(third, nullptr);
    ASSERT_NE(fourth, nullptr);
    // A cell's position is row * 2 + tag, counted from 0: row 1 gives 1 * 2 + 0 = 2 here and 1 * 2
    // + 1 = 3 for its neighbour. Position 2 is the record with index 2, hence the texts 60 and
    // +10.
    EXPECT_EQ(third->GetPosIndex(), 2);
    EXPECT_EQ(third->getPosition().x, 171.f);
    EXPECT_EQ(fourth->getPosition().x, 484.f);
    EXPECT_EQ(third->m_pMoneyCount->getString(), "60");
    EXPECT_EQ(third->m_pMoneyCount2->getString(), "+10");
    EXPECT_TRUE(third->m_pSpDec->isVisible());
    EXPECT_EQ(fourth->GetPosIndex(), 3);
    const std::string layoutText = fourth->m_pMoneyCount->getString();
    // Guards against the empty cell repeating the texts of the pack beside it.
    EXPECT_NE(layoutText, "60");

    Press(fourth->m_pBtnCoinBuy);  // position 3 still sells its pack
    EXPECT_EQ(getTabbixDataMgr()->getCurMoney(), 130);
    // Adds to the 130 coins from the press before: 130 + 60 = 190, shown on the menu's label
    // without a frame in between.
    Press(third->m_pBtnCoinBuy);
    EXPECT_EQ(getTabbixDataMgr()->getCurMoney(), 190);
    EXPECT_EQ(m_menu->m_pBmfCoin->getString(), "190");

    Press(shop->m_pBtnClose);
    Frames(1);
    EXPECT_EQ(Child<CoinLayer>(kTagCoinLayer), nullptr);
    EXPECT_TRUE(m_menu->m_pBtnShop->isEnabled());
}

TEST_F(ShopTest, RecycledRowWithoutPackShowsTheLayoutTexts) {
    // Seven packs: four rows, so scrolling to the end re-uses the top row for the last one,
    // whose second cell (position 7) has no pack.
    std::string packs = "<coinitem>";
    // Each pack's num carries its own index, p0 to p6, so a cell's text tells which record filled
    // it.
    for (int i = 0; i < 7; ++i)
        packs += "<Param index=\"" + std::to_string(i) + "\" coin=\"coin_1\" num=\"p" +
                 std::to_string(i) + "\" num1=\"q\" dec=\"\"/>";
    getPStringData()->LoadGiftInfo(packs + "</coinitem>");
    Press(m_menu->m_pBtnShop);
    auto* shop = Child<CoinLayer>(kTagCoinLayer);
    ASSERT_NE(shop, nullptr);
    Frames(1);
    engine::TableView* table = shop->GetScroll()->GetTableView();
    // The frame after the jump lets the table rebuild its visible rows before row 3 is looked up.
    table->setScrollOffset(table->maxScrollOffset());
    Frames(1);
    engine::TableViewCell* last = table->cellAtIndex(3);
    ASSERT_NE(last, nullptr);
    auto* empty = dynamic_cast<CoinItem*>(last->getChildByTag(1));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPosIndex(), 7);
    // A newly loaded item that was never given a pack is the reference for the layout texts.
    // Comparing with it avoids writing those texts into the test, so the layout can change freely.
    auto* fresh = OpenLayer<CoinItem>("CoinItem", "CoinItem", 0, 0, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(empty->m_pMoneyCount->getString(), fresh->m_pMoneyCount->getString());
    EXPECT_EQ(empty->m_pMoneyCount2->getString(), fresh->m_pMoneyCount2->getString());
    // Position 6 is the last pack, so p6 shows that the row was really refilled and only its
    // second cell fell back to the layout.
    EXPECT_EQ(dynamic_cast<CoinItem*>(last->getChildByTag(0))->m_pMoneyCount->getString(), "p6");
}

TEST_F(ShopTest, PackWithoutDescriptionHidesIt) {
    getPStringData()->LoadGiftInfo(
        R"(<coinitem><Param index="0" coin="coin_2" num="35" num1="+5" dec=""/></coinitem>)");
    auto* item = OpenLayer<CoinItem>("CoinItem", "CoinItem", 0, 0, false);
    ASSERT_NE(item, nullptr);
    // The position has to be set before Show, which fills the item from the pack at that position.
    item->SetPosIndex(0);
    item->Show();
    EXPECT_FALSE(item->m_pSpDec->isVisible());
    EXPECT_EQ(item->m_pMoneyCount->getString(), "35");
    EXPECT_EQ(CoinItem::CoinsForPosition(5), 300);
    // Position 5 is the last one checked that sells coins; the next one yields 0 and does not
    // fail.
    EXPECT_EQ(CoinItem::CoinsForPosition(6), 0);
}

TEST_F(ShopTest, GrantWithoutMenuOrGameStillPersists) {
    Scene()->removeChildByTag(kTagCenterLayer);
    // Lets the removal finish, so neither a menu nor a game screen is there to refresh when
    // FreshLayers runs.
    Frames(1);
    TabbixDataMgr* r = getTabbixDataMgr();
    r->setCurMoney(r->getCurMoney() + 7);
    FreshLayers();
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("cur_money"), 7);
}

}  // namespace
