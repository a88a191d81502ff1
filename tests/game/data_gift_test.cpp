// SPDX-License-Identifier: MIT
#include <memory>

#include "User/Item.h"
#include "User/PStringData.h"
#include "data_store_fixture.h"
#include "engine/base/Log.h"

namespace {

// Loads two gift packs into the shared PStringData, grants them through the shared Item and checks
// what reaches the player record, the settings store and the log. The base fixture supplies an
// empty store, a new record and the captured log. Set-up turns debug lines on and tear-down
// restores the earlier setting and clears the pack table, since both outlive a single test.
class GiftGrantTest : public FreshStoreTest {
protected:
    void SetUp() override {
        // The base goes first, so that the store, the record and the log capture are in place
        // before any data is loaded.
        FreshStoreTest::SetUp();
        // Each entry granted writes a debug line; these tests read them.
        m_debugWas = engine::setDebugLogging(true);
        getPStringData()->LoadGiftData(
            R"(<giftinfo giftid="1"><Param itemconfid="200" num="2" index="0"/>)"
            R"(<Param itemconfid="200" num="3" index="1"/><Param itemconfid="999" num="7"/>)"
            R"(<Param itemconfid="300" num="50" index="2"/></giftinfo>)"
            R"(<giftinfo giftid="2"><Param itemconfid="201" num="1"/>)"
            R"(<Param itemconfid="202" num="4"/><Param itemconfid="203" num="1"/></giftinfo>)");
    }
    void TearDown() override {
        engine::setDebugLogging(m_debugWas);
        // Empties the shared table, so that later tests do not find these packs.
        getPStringData()->Clear();
        FreshStoreTest::TearDown();
    }
    // The launch may already have made the one instance; otherwise this test owns one.
    std::unique_ptr<Item> m_item = CSingleton<Item>::Exists() ? nullptr : std::make_unique<Item>();
    bool m_debugWas = false;
};

TEST_F(GiftGrantTest, EntriesOfTheSameCodeAddUpAndUnknownCodesAreSkipped) {
    TabbixDataMgr* r = getTabbixDataMgr();
    r->setHammerCount(1);
    CSingleton<Item>::Instance()->AddGift(1);
    // One hammer owned, plus 2 and 3 from the two entries with code 200, makes 6.
    EXPECT_EQ(r->getHammerCount(), 6);
    EXPECT_EQ(r->getCurMoney(), 50);
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("hammer_count"), 6);
    // The unknown code 999 grants nothing but still gets its line. The whole log is compared, so
    // any extra line fails too.
    const std::vector<std::string> expected = {
        "11111111111111111------------------200", "11111111111111111------------------200",
        "11111111111111111------------------999", "11111111111111111------------------300"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(GiftGrantTest, EveryToolCodeAndAnUnknownPack) {
    TabbixDataMgr* r = getTabbixDataMgr();
    CSingleton<Item>::Instance()->AddGift(2);
    CSingleton<Item>::Instance()->AddGift(42);
    EXPECT_EQ(r->getChangeColorCount(), 1);
    EXPECT_EQ(r->getResetCount(), 4);
    EXPECT_EQ(r->getLifeItemCount(), 1);
    EXPECT_EQ(r->getHammerCount(), 0);
    // Pack 2 has three entries and so three lines; the unknown pack 42 adds none.
    EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(GiftGrantTest, TheEntryLinesAreDebugLinesThatAreOffByDefault) {
    // Undoes what set-up switched on. The grant itself must not depend on logging.
    engine::setDebugLogging(false);
    CSingleton<Item>::Instance()->AddGift(2);
    EXPECT_EQ(getTabbixDataMgr()->getResetCount(), 4);
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
