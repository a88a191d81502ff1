// SPDX-License-Identifier: MIT
// Offers taken in the middle of a level's flow, through the real screens: the coin offer
// that the level-failed dialog opens, the coin offer of level 4's opening, and the tool
// offer of a passed level that the menu's continue reopens. Taking an offer refreshes the
// screens; none of that may turn a failed level into a pass, leave an emptied board to
// continue, keep a dialog alive past its screen, stack a second offer, or grant the same
// offer twice.

#include <gtest/gtest.h>

#include <functional>

#include "game_session.h"

namespace {

using game::CountLines;
using game::RanClean;
using game::Session;

constexpr int kLevel = 3;          // target 4500
constexpr int kScoreAtSave = 100;  // the queued pair's 20 points are already in it
// One tile stays after the pair pops: bonus 1980, total 2080, below the target.
constexpr int kTotalAtEnd = kScoreAtSave + 1980;
constexpr int kOfferCoins = 218;

// The sound that only a fresh deal plays, once its tiles have landed.
constexpr const char* kDealDone = "sound sounds/e_readygo.ogg";
constexpr const char* kPassed = "sound sounds/task_successful.mp3";

// Two red tiles at the bottom left wait to pop beside one lone yellow tile: the level is
// lost a moment after it is continued.
void SaveLosingBoard(const Session& session) {
    session.setString("save_cur_stars", "112" + std::string(97, '0'));
    session.setString("save_list_rec",
                      "{\"list\":[{\"_nIndex\":0,\"col\":0,\"row\":0},"
                      "{\"_nIndex\":1,\"col\":1,\"row\":0}]}\n");
    session.setInt("pause_lv", kLevel);
    session.setInt("pause_score", kScoreAtSave);
}

// From launch to the level-failed dialog with no coins: continue asks for the coin offer,
// and the player takes its 218 coins. The offer stays open over the dialog.
const char* const kFailedAndOfferTaken =
    "wait 0.5\n"
    "press btn_continue\n"
    "wait 4\n"
    "press btn_retry\n"
    "wait 1\n"
    "press btn_reback\n"
    "wait 0.5\n";

TEST(GameOffers, TheCoinOfferOverAFailedLevelLeavesTheLevelFailed) {
    struct Row {
        const char* what;
        const char* script;
        std::function<void(const Session&, const cli::Result&)> check;
    };
    const Row rows[] = {
        {"a shuffle of the emptied board, then the offer closed",
         // The countdown starts again when the offer closes; with the coins just taken it
         // continues the level for 10 of them.
         "press btn_usenell\nwait 3\npress btn_close\nwait 16\n",
         [](const Session& session, const cli::Result& run) {
             EXPECT_EQ(CountLines(run.err, kPassed), 0) << run.err;
             EXPECT_NE(session.intOr("success_lv", 0), kLevel);
             EXPECT_EQ(session.intOr("cur_money", -1), kOfferCoins - 10);
             EXPECT_EQ(CountLines(run.err, kDealDone), 1) << "the level is replayed";
         }},
        {"a pause request answered yes", "pause-request\nwait 0.5\npress btn_ok\nwait 1\n",
         [](const Session& session, const cli::Result& run) {
             EXPECT_EQ(CountLines(run.err, "music sounds/enter_game.mp3"), 2) << run.err;
             EXPECT_EQ(session.intOr("fail_curlv", 0), kLevel);
             EXPECT_EQ(session.intOr("fail_curscore", 0), kTotalAtEnd);
             EXPECT_EQ(session.text("save_cur_stars"), "") << "no empty board to continue";
             EXPECT_EQ(session.intOr("cur_money", -1), kOfferCoins);
             // The next session's continue offers the failed level, not a board.
             cli::Result again = session.play("wait 0.5\npress btn_continue\nwait 1\n");
             ASSERT_TRUE(RanClean(again));
             EXPECT_EQ(CountLines(again.err, "music sounds/battle.mp3"), 0) << again.err;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Session session;
        SaveLosingBoard(session);
        cli::Result run = session.play(std::string(kFailedAndOfferTaken) + row.script);
        ASSERT_TRUE(RanClean(run));
        EXPECT_EQ(session.intOr("fail_curlv", 0), kLevel);
        row.check(session, run);
    }
}

// A pending pass of level 3 is reopened; its tool offer is closed, Next starts level 4,
// whose opening shows the coin offer, and the player takes it.
const char* const kLevelFourOfferTaken =
    "wait 0.5\n"
    "press btn_continue\n"
    "wait 3\n"
    "tap 665 460\n"  // the close button of the level-passed tool offer
    "wait 0.5\n"
    "press btn_next\n"
    "wait 1.5\n"
    "press btn_reback\n"
    "wait 0.5\n";

TEST(GameOffers, TheLevelFourCoinOfferIsOneAtATimeAndLeavesWithItsScreen) {
    struct Row {
        const char* what;
        const char* script;
        std::function<void(const Session&, const cli::Result&)> check;
    };
    const Row rows[] = {
        {"the pause button, then the menu's continue",
         // Continue lies where the offer's take button would be, were it left behind.
         "press btn_pause\nwait 1\npress btn_continue\nwait 1\n",
         [](const Session&, const cli::Result& run) {
             EXPECT_EQ(CountLines(run.err, "music sounds/enter_game.mp3"), 2) << run.err;
         }},
        {"the screen's coin button, then close",
         // The coin button opens nothing while the offer is up, so close ends the level's
         // offer, no other is left on screen, and the opening goes on to the deal.
         "press btn_addcoin\nwait 0.5\npress btn_close\nwait 1\nshot closed.png\nwait 7\n",
         [](const Session& session, const cli::Result& run) {
             EXPECT_EQ(CountLines(run.err, kDealDone), 1) << run.err;
             game::Shot closed(session.file("closed.png"));
             ASSERT_TRUE(closed.loaded());
             for (int x : {200, 520}) {
                 // The offer's green ribbon would lie across the top of the board.
                 const game::Shot::Rgb p = closed.at(x, 245);
                 EXPECT_FALSE(p.g > p.r + 60 && p.g > p.b + 60) << "x " << x;
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Session session;
        session.setInt("success_lv", 3);
        session.setInt("success_score", 5000);
        cli::Result run = session.play(std::string(kLevelFourOfferTaken) + row.script);
        ASSERT_TRUE(RanClean(run));
        EXPECT_EQ(session.intOr("cur_money", -1), kOfferCoins) << "granted once";
        row.check(session, run);
    }
}

TEST(GameOffers, APassedLevelsToolOfferIsGrantedOnceAcrossReturnsAndRestarts) {
    Session session;
    session.setInt("success_lv", 1);
    session.setInt("success_score", 3000);
    // Continue reopens the pass; its tool offer (one hammer on level 1) drops in with the
    // dialog; take, close the offer, back to the menu with the dialog's close.
    const std::string roundTrip =
        "press btn_continue\n"
        "wait 3\n"
        "tap 360 1010\n"  // the offer's take button
        "wait 0.5\n"
        "tap 665 460\n"  // the offer's close button
        "wait 0.5\n"
        "press btn_close\n"
        "wait 1\n";
    cli::Result first = session.play("wait 0.5\n" + roundTrip + roundTrip);
    ASSERT_TRUE(RanClean(first));
    cli::Result second = session.play("wait 0.5\n" + roundTrip);
    ASSERT_TRUE(RanClean(second));
    EXPECT_EQ(CountLines(first.err, kPassed) + CountLines(second.err, kPassed), 3)
        << "the pass was shown on every return";
    EXPECT_EQ(session.intOr("hammer_count", 0), 1);
    EXPECT_EQ(session.intOr("x_offer_taken_lv", 0), 1);
    EXPECT_EQ(session.intOr("success_lv", 0), 1) << "the pass is still pending";
}

TEST(GameOffers, APauseOverAPassedLevelAfterItsOfferRecordsThePassAndNoBoard) {
    Session session;
    session.setInt("success_lv", 1);
    session.setInt("success_score", 3000);
    cli::Result run = session.play(
        "wait 0.5\npress btn_continue\nwait 3\n"
        "tap 360 1010\n"  // the offer's take button
        "wait 0.5\npause-request\nwait 0.5\npress btn_ok\nwait 1\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(session.intOr("hammer_count", 0), 1);
    EXPECT_EQ(session.intOr("success_lv", 0), 1) << "the pass is still pending";
    EXPECT_EQ(session.text("save_cur_stars"), "") << "the emptied board is not saved";
}

}  // namespace
