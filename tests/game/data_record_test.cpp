// SPDX-License-Identifier: MIT
#include <deque>
#include <limits>

#include "data_store_fixture.h"
#include "engine/director/Director.h"

namespace {

using RecordTest = FreshStoreTest;

// Checks the player record against the settings store behind it: the defaults, grouped writes, the
// scoring tables, best scores, reloading and clearing. Each test starts with an empty store and a
// new record from the fixture. Setters change memory, and many also write to the store, so the
// tests read both sides to tell saved values from those kept in memory alone. A reload drops the
// record and builds it again from the store, which shows what survives.
TEST_F(RecordTest, FirstLaunchDefaults) {
    TabbixDataMgr* r = getTabbixDataMgr();
    const struct {
        const char* name;
        int actual;
        int expected;
    } rows[] = {
        {"coins", r->getCurMoney(), 0},
        {"hammers", r->getHammerCount(), 0},
        {"change colour", r->getChangeColorCount(), 0},
        {"resets", r->getResetCount(), 0},
        {"lives", r->getLifeItemCount(), 0},
        {"background music", r->getBackgroundMusic(), 1},
        {"sound effects", r->getMusicEffect(), 1},
        {"level", r->getLevel(), 1},
        {"current score", r->getCurScore(), 0},
        {"best total", r->getHistoryScore(), 0},
        {"per-level entries", int(r->getHistoryLevelCount()), 1},
        {"level 1 best", r->getHistoryLevelScoreByLevel(1), 0},
        {"success level", r->getSuccessLv(), 0},
        {"fail level", r->getFailLv(), 0},
        {"award flag", r->getHaveGetAward(), 0},
        {"award time", r->getLastGetAwardTime(), 0},
        {"sound flag", r->get_SoundFlag(), 0},
        {"off-game time", r->getOffGameTm(), engine::Director::instance().getClock().secondsNow()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
    // Starts non-empty, so the check proves that the call overwrites the string even when there is
    // no board.
    std::string board = "x";
    r->getCurStars(board);
    EXPECT_EQ(board, "");
    EXPECT_EQ(r->getCurListRec(), "");
    EXPECT_EQ(r->getUserId(), "");
    // Reading defaults writes nothing.
    EXPECT_TRUE(engine::Settings::instance().all().empty());
}

// Groups nest. Closing the inner one writes nothing while the outer one is open, so related keys
// are stored together and not one by one.
TEST_F(RecordTest, AWriteGroupStoresItsKeysTogetherWhenTheOutermostGroupEnds) {
    TabbixDataMgr* r = getTabbixDataMgr();
    engine::Settings& store = engine::Settings::instance();
    {
        TabbixDataMgr::WriteGroup outer(r);
        r->setPauseLv(3);
        {
            TabbixDataMgr::WriteGroup inner(r);
            r->setPauseScore(120);
            r->saveCurStarsToFile("12");
        }
        r->setCurStarsEnc("digest");
        // Memory changes at once; the store only when the last group ends.
        EXPECT_EQ(r->getPauseScore(), 120);
        // The inner group has already ended here, yet the store is still empty.
        EXPECT_TRUE(store.all().empty());
    }
    EXPECT_EQ(store.getIntegerForKey("pause_lv"), 3);
    EXPECT_EQ(store.getIntegerForKey("pause_score"), 120);
    EXPECT_EQ(store.getStringForKey("save_cur_stars"), "12");
    EXPECT_EQ(store.getStringForKey("save_cur_stars_enc"), "digest");
    // Outside a group every setter writes at once again.
    r->setCurMoney(9);
    EXPECT_EQ(store.getIntegerForKey("cur_money"), 9);
}

TEST_F(RecordTest, RuleTables) {
    TabbixDataMgr* r = getTabbixDataMgr();
    EXPECT_EQ(r->getScoreByReduceNum(1), 0);
    // Both values fit 5 * n * n: 2 tiles give 20 and 10 tiles give 500. A single tile, or more
    // than the 100 on a board, gives 0.
    EXPECT_EQ(r->getScoreByReduceNum(2), 20);
    EXPECT_EQ(r->getScoreByReduceNum(10), 500);
    EXPECT_EQ(r->getScoreByReduceNum(101), 0);

    std::deque<int> increments;
    r->GetScores(4, increments);
    // The steps rise by 10 and add up to 80, which is 5 * 4 * 4.
    EXPECT_EQ(increments, (std::deque<int>{5, 15, 25, 35}));
    // Counts out of range leave the queue as it was, so it still holds the four earlier steps.
    r->GetScores(1, increments);
    r->GetScores(101, increments);
    EXPECT_EQ(increments.size(), 4u);

    // From 1 to 9 tiles left, the values fit 2000 - 20 * n * n: 5 left give 2000 - 500 = 1500. An
    // empty board has its own bonus of 2500, and ten or a negative count give 0.
    const int bonus[][2] = {{0, 2500}, {1, 1980}, {5, 1500}, {9, 380}, {10, 0}, {-1, 0}};
    for (const auto& b : bonus)
        EXPECT_EQ(r->getScoreByLeftNum(b[0]), b[1]) << b[0];

    const int praise[][2] = {{2, 0}, {3, 0}, {4, 1}, {6, 2}, {9, 3}, {10, 4}, {50, 4}};
    for (const auto& p : praise)
        EXPECT_EQ(r->getReduceLv(p[0]), p[1]) << p[0];

    // A level from a damaged record holds the target at the int limit instead of overflowing.
    const int target[][2] = {
        {1, 1000}, {2, 2500},   {3, 4500},           {4, 6520},
        {5, 8560}, {10, 19060}, {14556, 2147154120}, {2000000000, std::numeric_limits<int>::max()}};
    // From level 3 on, with k = level - 3, the values fit 4500 + 2000 * k + 10 * k * (k + 1).
    // Level 5 has k = 2: 4500 + 4000 + 60 = 8560.
    for (const auto& t : target)
        EXPECT_EQ(r->getTargetScoreByLevel(t[0]), t[1]) << t[0];
}

// The scores form a list without gaps that starts at level 1. An existing level is overwritten,
// the next one is appended, and anything else is logged and refused in memory and store alike.
TEST_F(RecordTest, PerLevelBestScores) {
    auto& store = engine::Settings::instance();
    TabbixDataMgr* r = getTabbixDataMgr();
    r->setHistoryLevelScore(1, 900);
    r->setHistoryLevelScore(2, 2600);
    r->setHistoryLevelScore(3, 4700);
    // A new record already has an entry for level 1, so the first call overwrites it and the other
    // two append.
    ASSERT_EQ(r->getHistoryLevelCount(), 3u);

    r->setHistoryLevelScore(4, 7000);  // appends
    EXPECT_EQ(r->getHistoryLevelScoreByLevel(4), 7000);
    EXPECT_EQ(store.getIntegerForKey("historyLevelScore4"), 7000);

    r->setHistoryLevelScore(6, 9999);  // a gap: refused
    EXPECT_TRUE(Logged("setHistoryLevelScoreByLevel error, level=6 score=9999"));
    EXPECT_FALSE(store.get("historyLevelScore6").has_value());
    EXPECT_EQ(r->getHistoryLevelScoreByLevel(6), 0);

    r->setHistoryLevelScore(0, 5);  // below the first level: refused too
    EXPECT_TRUE(Logged("setHistoryLevelScoreByLevel error, level=0 score=5"));
    EXPECT_FALSE(store.get("historyLevelScore0").has_value());
    EXPECT_EQ(r->getHistoryLevelCount(), 4u);

    r->setHistoryLevelScore(2, 3000);  // overwrites
    EXPECT_EQ(r->getHistoryLevelScoreByLevel(2), 3000);
    EXPECT_EQ(store.getIntegerForKey("historyLevelScore2"), 3000);
}

// The best level is stored together with the best total, and only when that total rises. Reaching
// level 7 with an equal or lower score therefore leaves the stored level at 3.
TEST_F(RecordTest, BestTotalOnlyRises) {
    auto& store = engine::Settings::instance();
    TabbixDataMgr* r = getTabbixDataMgr();
    r->setLevel(3);
    r->setHistoryScore(5000);
    EXPECT_EQ(store.getIntegerForKey("historyTotalScore"), 5000);
    EXPECT_EQ(store.getIntegerForKey("historyMaxLevel"), 3);

    r->setLevel(7);
    r->setHistoryScore(5000);  // equal: nothing written
    r->setHistoryScore(4000);  // lower: nothing written
    EXPECT_EQ(r->getHistoryScore(), 5000);
    EXPECT_EQ(store.getIntegerForKey("historyMaxLevel"), 3);
}

TEST_F(RecordTest, ReloadKeepsTheRecordAndLoadsUpToTheBestLevel) {
    TabbixDataMgr* r = getTabbixDataMgr();
    // Stores eight scores, more than the reload below will read back.
    for (int level = 1; level <= 8; ++level)
        r->setHistoryLevelScore(level, level * 1000);
    r->setLevel(5);
    r->setHistoryScore(5500);  // best raised at level 5
    r->setCurMoney(42);
    r->setBackgroundMusic(0);
    r->saveCurStarsToFile("123");
    r->setUserId("player-7");
    r->setCurScore(77);  // memory only

    // The old record is gone after this call, so the pointer has to be taken anew.
    r = Reload();
    EXPECT_EQ(r->getCurMoney(), 42);
    EXPECT_EQ(r->getBackgroundMusic(), 0);
    EXPECT_EQ(r->getHistoryScore(), 5500);
    EXPECT_EQ(r->getUserId(), "player-7");
    EXPECT_EQ(r->getCurScore(), 0);
    EXPECT_EQ(r->getLevel(), 1);
    std::string board;
    r->getCurStars(board);
    EXPECT_EQ(board, "123");
    // The best total was raised at level 5, so five entries are loaded although eight were stored.
    // Level 6 then reads 0, and setting it appends right after the fifth.
    ASSERT_EQ(r->getHistoryLevelCount(), 5u);
    EXPECT_EQ(r->getHistoryLevelScoreByLevel(5), 5000);
    EXPECT_EQ(r->getHistoryLevelScoreByLevel(6), 0);
    r->setHistoryLevelScore(6, 6100);  // appended as the sixth entry again
    EXPECT_EQ(r->getHistoryLevelCount(), 6u);
}

TEST_F(RecordTest, ClearDataAndClearCurStarsTouchOnlyWhatTheySay) {
    auto& store = engine::Settings::instance();
    TabbixDataMgr* r = getTabbixDataMgr();
    r->setCurMoney(9);
    r->saveCurStarsToFile("1234");
    r->setCurScore(300);
    r->setLevel(4);

    // Resets the board, score and level in memory. The saved board stays in the store, and the
    // coins are not touched.
    r->clearData();
    std::string board = "x";
    r->getCurStars(board);
    EXPECT_EQ(board, "");
    EXPECT_EQ(r->getCurScore(), 0);
    EXPECT_EQ(r->getLevel(), 1);
    EXPECT_EQ(store.getStringForKey("save_cur_stars"), "1234");
    EXPECT_EQ(r->getCurMoney(), 9);

    // Empties the saved board first, so the hundred zeros found next must come from clearCurStars.
    r->saveCurStarsToFile("");
    r->clearCurStars();
    EXPECT_EQ(store.getStringForKey("save_cur_stars"), std::string(100, '0'));
    // The zeros are in the store alone; the board in memory still reads as empty.
    r->getCurStars(board);
    EXPECT_EQ(board, "");
}

}  // namespace
