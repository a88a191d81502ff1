// SPDX-License-Identifier: MIT
// A failed level through the real screens: the saved board is resumed from the menu, its
// last group pops, the level ends below the target, the board is cleared and the
// level-failed dialog drops in. Then the player continues for a life or 10 coins, lets the
// countdown run out, or is short of both and gives up.

#include <gtest/gtest.h>

#include "game_session.h"

namespace {

using game::CountLines;
using game::RanClean;
using game::Session;

constexpr int kLevel = 3;          // target 4500
constexpr int kScoreAtSave = 100;  // the queued pair's 20 points are already in it
// One tile stays after the pair pops: bonus 1980, total 2080, below the target.
constexpr int kTotalAtEnd = kScoreAtSave + 1980;

// A board whose two red tiles at the bottom left wait to pop, beside one lone yellow tile.
void SaveLosingBoard(const Session& session) {
    session.setString("save_cur_stars", "112" + std::string(97, '0'));
    session.setString("save_list_rec",
                      "{\"list\":[{\"_nIndex\":0,\"col\":0,\"row\":0},"
                      "{\"_nIndex\":1,\"col\":1,\"row\":0}]}\n");
    session.setInt("pause_lv", kLevel);
    session.setInt("pause_score", kScoreAtSave);
}

// From launch to the level-failed dialog at rest: the pops, one clearing step, the wait of
// 0.8 s and the drop-in of 1.5 s all fit in four seconds.
const char* const kToTheFailedDialog =
    "wait 0.5\n"
    "press btn_continue\n"
    "wait 4\n";

// The sound that only a fresh deal plays, once its tiles have landed (some 6 s after the
// level starts).
constexpr const char* kDealDone = "sound sounds/e_readygo.ogg";

// Each way of going on with a failed level: the failure is recorded, the stock pays in
// order (a life before coins), and the level is dealt again.
struct ContinueCase {
    const char* name;
    int lives, coins;
    const char* after;  // the script once the dialog is at rest
    int clicks;         // the retry button's click sound
    int livesAfter, coinsAfter;
};

const ContinueCase kContinueCases[] = {
    {"ten coins, retry pressed", 0, 10, "press btn_retry\nwait 8\n", 1, 0, 0},
    // The countdown starts as the dialog drops in; seven ticks later it spends the coins,
    // and the replayed level is dealt a few seconds after that.
    {"ten coins, the countdown runs out", 0, 10, "wait 12\n", 0, 0, 0},
    {"a life is used before coins", 1, 50, "press btn_retry\nwait 8\n", 1, 0, 50},
};

TEST(GameFailure, TheLevelEndsBelowTheTargetAndALifeOrTenCoinsContinueIt) {
    for (const ContinueCase& c : kContinueCases) {
        SCOPED_TRACE(c.name);
        Session session;
        SaveLosingBoard(session);
        session.setInt("item_life_count", c.lives);
        session.setInt("cur_money", c.coins);

        cli::Result run = session.play(std::string(kToTheFailedDialog) + c.after);
        ASSERT_TRUE(RanClean(run));
        EXPECT_EQ(CountLines(run.err, "sound sounds/task_fail.mp3"), 1) << run.err;
        EXPECT_EQ(CountLines(run.err, "sound sounds/e_click.mp3"), c.clicks);
        EXPECT_EQ(CountLines(run.err, kDealDone), 1) << "the level is dealt again\n" << run.err;

        EXPECT_EQ(session.intOr("item_life_count", -1), c.livesAfter);
        EXPECT_EQ(session.intOr("cur_money", -1), c.coinsAfter);
        EXPECT_EQ(session.intOr("fail_curlv", 0), kLevel);
        EXPECT_EQ(session.intOr("fail_curscore", 0), kTotalAtEnd);
        EXPECT_EQ(session.intOr("historyTotalScore", 0), kTotalAtEnd);
    }
}

TEST(GameFailure, NineCoinsOpenTheCoinOfferAndClosingItGivesTheLevelUp) {
    Session session;
    SaveLosingBoard(session);
    session.setInt("cur_money", 9);

    cli::Result run = session.play(std::string(kToTheFailedDialog) +
                                   "shot before.png\n"
                                   "press btn_retry\n"
                                   "wait 1\n"
                                   "shot offer.png\n"
                                   // The offer's close is drawn over the dialog's own.
                                   "press btn_close\n"
                                   "wait 1\n");
    ASSERT_TRUE(RanClean(run));

    // The offer's green ribbon lies across the dialog's title.
    game::Shot before(session.file("before.png")), offer(session.file("offer.png"));
    ASSERT_TRUE(before.loaded() && offer.loaded());
    for (int x : {200, 520}) {
        const game::Shot::Rgb was = before.at(x, 245), now = offer.at(x, 245);
        EXPECT_FALSE(was.g > was.r + 60 && was.g > was.b + 60) << "x " << x;
        EXPECT_TRUE(now.g > now.r + 60 && now.g > now.b + 60) << "x " << x;
    }

    // Given up: the menu is back, nothing was spent, and the failed level is kept for the
    // menu's continue while the saved board is gone.
    EXPECT_EQ(CountLines(run.err, "music sounds/enter_game.mp3"), 2) << run.err;
    EXPECT_EQ(session.intOr("cur_money", -1), 9);
    EXPECT_EQ(session.intOr("fail_curlv", 0), kLevel);
    EXPECT_EQ(session.intOr("fail_curscore", 0), kTotalAtEnd);
    EXPECT_EQ(session.text("save_cur_stars"), "");

    // The next session's continue offers the failed level again, not the board.
    cli::Result again = session.play("wait 0.5\npress btn_continue\nwait 0.5\nshot again.png\n");
    ASSERT_TRUE(RanClean(again));
    EXPECT_EQ(CountLines(again.err, "music sounds/battle.mp3"), 0) << again.err;
    game::Shot reopened(session.file("again.png"));
    EXPECT_LT(reopened.differingPixels(before, 60, 280, 600, 620), 600 * 620 / 10)
        << "the level-failed dialog is shown again";
}

}  // namespace
