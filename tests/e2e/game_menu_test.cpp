// SPDX-License-Identifier: MIT
// The main menu from launch: a first launch, a pending pass that the menu's continue
// reopens before a saved board, the platform's pause request over the menu and over a
// level, a new game that forgets the saved board for good, and the menu's dialogs, under
// which nothing of the menu answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game_session.h"

namespace {

using game::CountLines;
using game::FindLine;
using game::LinesOf;
using game::RanClean;
using game::Session;
using game::Shot;

// Points on the face of the menu's continue button (view points), clear of its title.
constexpr int kContinueFace[][2] = {{240, 705}, {480, 705}, {480, 750}};

bool IsGrey(Shot::Rgb p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 24;
}

bool IsOrange(Shot::Rgb p) {
    return p.r > 200 && p.r - p.b > 80;
}

const char* const kFullBoard =
    "1225144114244315445335322345555224355135145541434255434412432312525453123123512412453453"
    "151521114552";

TEST(GameMenu, AFirstLaunchShowsNothingToContinueNoCoinsNoBestAndSoundOn) {
    Session session;
    cli::Result run = session.play("wait 1\nshot menu.png\n");
    ASSERT_TRUE(RanClean(run));

    // The menu's music starts at full volume, effects too.
    const std::vector<std::string> trace = LinesOf(run.err);
    const int music = FindLine(trace, "music sounds/enter_game.mp3");
    ASSERT_GE(music, 0) << run.err;
    EXPECT_GT(FindLine(trace, "music-volume 1", music), music);
    EXPECT_GT(FindLine(trace, "effects-volume 1", music), music);
    EXPECT_EQ(CountLines(run.err, "music-volume 0"), 0);

    // Looking costs nothing: every value the menu shows is still its default.
    const Json::Value store = session.dump();
    EXPECT_EQ(store.get("cur_money", 0).asInt(), 0);
    EXPECT_EQ(store.get("historyTotalScore", 0).asInt(), 0);
    EXPECT_EQ(store.get("back_ground_music", 1).asInt(), 1);
    EXPECT_EQ(store.get("success_lv", 0).asInt(), 0);
    EXPECT_EQ(store.get("fail_curlv", 0).asInt(), 0);
    EXPECT_EQ(store.get("save_cur_stars", "").asString(), "");

    Shot menu(session.file("menu.png"));
    ASSERT_TRUE(menu.loaded());
    for (const auto& point : kContinueFace)
        EXPECT_TRUE(IsGrey(menu.at(point[0], point[1])))
            << "continue is drawn disabled at " << point[0] << "," << point[1];
}

TEST(GameMenu, APendingPassIsReopenedBeforeASavedBoard) {
    Session session;
    session.setInt("success_lv", 5);
    session.setInt("success_score", 9000);
    session.setString("save_cur_stars", kFullBoard);
    session.setInt("pause_lv", 2);

    // Level 5 has no tool offer, so "btn_next" is live once the dialog has dropped in.
    cli::Result run = session.play(
        "wait 1\nshot menu.png\npress btn_continue\nwait 2\npress btn_next\nwait 12\n");
    ASSERT_TRUE(RanClean(run)) << "the level-passed dialog and its next button were shown";

    Shot menu(session.file("menu.png"));
    for (const auto& point : kContinueFace)
        EXPECT_TRUE(IsOrange(menu.at(point[0], point[1]))) << "continue is enabled";

    const std::vector<std::string> trace = LinesOf(run.err);
    const int click = FindLine(trace, "sound sounds/click.mp3");
    const int passed = FindLine(trace, "sound sounds/task_successful.mp3", click);
    const int next = FindLine(trace, "sound sounds/e_click.mp3", passed);
    ASSERT_GE(click, 0);
    ASSERT_GT(passed, click) << run.err;
    EXPECT_EQ(FindLine(trace, "sound sounds/cheer.mp3", passed), passed + 1);
    ASSERT_GT(next, passed);
    // The saved board was not resumed: the level music starts only with the next level.
    EXPECT_GT(FindLine(trace, "music sounds/battle.mp3"), next);

    // The next level began from the pending pass's score, and its deal cleared the marker.
    EXPECT_EQ(session.intOr("last_lv_score", 0), 9000);
    EXPECT_EQ(session.intOr("success_lv", -1), 0);
    EXPECT_EQ(session.text("save_cur_stars"), kFullBoard);
}

// The span of the pause dialog's dark question text inside its text box.
struct TextSpan {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

TextSpan QuestionSpan(const Shot& shot) {
    TextSpan span;
    for (int y = 566; y < 666; ++y) {
        for (int x = 120; x < 600; ++x) {
            const Shot::Rgb p = shot.at(x, y);
            if (p.r + p.g + p.b < 300 && p.b > p.g) {
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x);
                span.top = std::min(span.top, y);
                span.bottom = std::max(span.bottom, y);
            }
        }
    }
    return span;
}

TEST(GameMenu, ThePauseRequestSavesALevelAtOnceAndOverTheMenuAsksToQuit) {
    Session session;
    cli::Result overLevel = session.play(
        "wait 0.5\npress btn_startgame\nwait 7\npause-request\nwait 0.5\nshot level.png\n");
    ASSERT_TRUE(RanClean(overLevel));
    // Saved as the dialog opened, before any answer.
    const std::string board = session.text("save_cur_stars");
    EXPECT_EQ(board.size(), 100u);
    EXPECT_EQ(board.find_first_not_of("12345"), std::string::npos) << board;
    EXPECT_EQ(session.intOr("pause_lv", 0), 1);
    EXPECT_EQ(session.intOr("pause_score", -1), 0);

    // Over the menu nothing is saved, and yes ends the program: the shot after it is never
    // taken.
    Session menuSession;
    cli::Result overMenu = menuSession.play(
        "wait 0.5\npause-request\nwait 0.5\nshot menu.png\npress btn_ok\nwait 0.5\n"
        "shot after.png\n");
    ASSERT_TRUE(RanClean(overMenu));
    EXPECT_EQ(menuSession.text("save_cur_stars"), "");
    EXPECT_FALSE(Shot(menuSession.file("after.png")).loaded());

    // Two different questions: the short one-line quit question over the menu, the
    // two-line leave question over the level.
    const TextSpan quit = QuestionSpan(Shot(menuSession.file("menu.png")));
    const TextSpan leave = QuestionSpan(Shot(session.file("level.png")));
    EXPECT_GT(quit.width(), 60);
    EXPECT_LT(quit.width() + 100, leave.width());
    EXPECT_LT(quit.height() + 20, leave.height());
    // Its two lines end inside the label's frame (view y 566 to 666), not cut at its foot
    // by a third.
    EXPECT_LT(leave.bottom, 660);
}

TEST(GameMenu, ANewGameForgetsTheSavedBoardAlsoAfterARestart) {
    Session session;
    session.setString("save_cur_stars", kFullBoard);
    session.setInt("pause_lv", 2);
    session.setInt("pause_score", 1200);
    session.setString("save_cur_stars_enc", "0123456789abcdef0123456789abcdef");

    // The process ends during the new level's opening, before anything is saved again.
    cli::Result newGame = session.play("wait 0.5\npress btn_startgame\nwait 1\n");
    ASSERT_TRUE(RanClean(newGame));
    const Json::Value store = session.dump();
    EXPECT_EQ(store.get("save_cur_stars", "?").asString(), "");
    EXPECT_EQ(store.get("save_list_rec", "?").asString(), "");
    EXPECT_EQ(store.get("save_cur_stars_enc", "?").asString(), "");
    EXPECT_EQ(store.get("pause_lv", -1).asInt(), 0);
    EXPECT_EQ(store.get("pause_score", -1).asInt(), 0);

    // Nothing is left to continue: the abandoned board does not come back.
    cli::Result again = session.play("wait 0.5\npress btn_continue\nwait 1\nshot menu.png\n");
    ASSERT_TRUE(RanClean(again));
    EXPECT_EQ(CountLines(again.err, "music sounds/battle.mp3"), 0) << again.err;
    Shot menu(session.file("menu.png"));
    ASSERT_TRUE(menu.loaded());
    for (const auto& point : kContinueFace)
        EXPECT_TRUE(IsGrey(menu.at(point[0], point[1])))
            << "continue is drawn disabled at " << point[0] << "," << point[1];
}

TEST(GameMenu, NothingUnderAMenuDialogAnswersATap) {
    // Each dialog of the menu, and the sound its button plays; a tap at the quick-offer
    // button's place (view 645, 880) must not open the quick-offer panel underneath, whose
    // opening clicks.
    struct Row {
        const char* button;
        int clicks;
        int clickPops;
    };
    const Row rows[] = {
        {"btn_gift", 1, 0}, {"btn_help", 0, 1},   {"btn_shop", 1, 0},
        {"btn_coin", 0, 1}, {"btn_reward", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Session session;
        cli::Result run = session.play(std::string("wait 0.5\npress ") + row.button +
                                       "\nwait 0.5\ntap 645 880\nwait 0.5\n");
        ASSERT_TRUE(RanClean(run));
        EXPECT_EQ(CountLines(run.err, "sound sounds/click.mp3"), row.clicks) << run.err;
        EXPECT_EQ(CountLines(run.err, "sound sounds/e_clickpop.mp3"), row.clickPops);
    }

    // The gift shop closed, the menu answers again.
    Session session;
    cli::Result run = session.play(
        "wait 0.5\npress btn_gift\nwait 0.5\ntap 645 880\nwait 0.5\npress btn_close\n"
        "wait 0.5\npress btn_help\nwait 0.5\n");
    ASSERT_TRUE(RanClean(run));
    EXPECT_EQ(CountLines(run.err, "sound sounds/e_clickpop.mp3"), 2) << "close, then help\n"
                                                                     << run.err;
}

}  // namespace
