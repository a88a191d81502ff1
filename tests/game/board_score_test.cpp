// SPDX-License-Identifier: MIT
// The board's side of scoring: points and flying increments of a group, praise, the
// target-reached notice, the level end (pass at the target, fail one below), the pass
// countdown and the fail clearing as they run, and the moves to the next or same level.

#include "BoardFixture.h"
#include "engine/scene/Sprite.h"

namespace board_test {
namespace {

// A pair at the left of the bottom row and `others` tiles beside and above it that form no
// group once the pair is gone.
std::vector<std::string> PairAnd(int others) {
    // The first eight lines are the empty rows 9 to 2; row 1 and then row 0 are appended below.
    std::vector<std::string> picture(8, "..........");
    // Row 0 contributes eight tiles besides the pair, so four, six or eight tiles in row 1 make
    // 12, 14 or 16. Any other argument gets the 16-tile board.
    if (others == 12) {
        picture.push_back("..2121....");
    } else if (others == 14) {
        picture.push_back("..212121..");
    } else {
        picture.push_back("..21212121");
    }
    // The 3s fill columns 0 and 1, and the rest is a checkerboard of 1s and 2s. Once the pair is
    // gone all of it slides left by two columns together, so no new neighbours of one colour
    // appear and the level ends.
    picture.push_back("3312121212");
    return picture;
}

// A group size with what it must yield. The increments, one per tile, start at 5 and rise by 10,
// and add up to the points: 5 + 15 + 25 + 35 = 80 for four tiles.
struct GroupCase {
    int size;
    int points;
    std::vector<int> increments;
    int praise;
    const char* praiseSound;  // null: no praise
};

class GroupScoreTest : public BoardTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupScoreTest, ScoresAtTheTapFliesTheIncrementsAndPraisesOneSecondAfterTheLastPop) {
    const GroupCase& c = GetParam();
    std::string row0(size_t(c.size), '1');
    // Fills the rest of the row with alternating 3s and 2s, so the group stays exactly c.size
    // tiles: size 2 gives "1132323232", and size 10 leaves nothing to fill.
    for (int col = c.size; col < 10; ++col)
        row0.push_back(col % 2 ? '2' : '3');
    std::vector<std::string> picture(9, "..........");
    picture.push_back(row0);
    // Starting from 7 shows that points are added to the score rather than replacing it.
    Place(picture, 1, 7);

    Tap(0, 0);
    // Has to be read before a frame runs: the group of ten empties the board, and the leftover
    // bonus would come on top once the level ends.
    EXPECT_EQ(Record()->getCurScore(), 7 + c.points);
    std::vector<int> flying;
    for (const _tagScoreMoveInfo& info : m_screen->getScoreMoveQueue())
        flying.push_back(info.score);
    EXPECT_EQ(flying, c.increments);

    FramesUntil([&] { return m_board->getListRec().empty(); });
    EXPECT_EQ(m_board->getPraiseLv(), c.praise);
    // Just past the one-second delay of the praise.
    RunSeconds(1.1);
    for (const char* sound :
         {"sounds/e_hao.mp3", "sounds/e_haobang.mp3", "sounds/e_cool.mp3", "sounds/e_shuai.mp3"}) {
        // Checks all four sounds, so a wrong or additional praise fails as well. The null test
        // comes first because a std::string must not be compared with a null pointer.
        const bool expected = c.praiseSound && std::string(sound) == c.praiseSound;
        EXPECT_EQ(Sounds(sound).size(), expected ? 1u : 0u) << sound;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GroupScoreTest,
    ::testing::Values(
        GroupCase{2, 20, {5, 15}, 0, nullptr}, GroupCase{3, 45, {5, 15, 25}, 0, nullptr},
        GroupCase{4, 80, {5, 15, 25, 35}, 1, "sounds/e_hao.mp3"},
        GroupCase{10, 500, {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}, 4, "sounds/e_shuai.mp3"}));

// A score before the last tap and the status the level must end with.
struct EndCase {
    int startScore;
    int expectedStatus;
};

class LevelEndScoreTest : public BoardTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndScoreTest, PassesAtTheTargetAndFailsOneBelow) {
    const EndCase& c = GetParam();
    Place(PairAnd(16), 1, c.startScore);  // 16 tiles left: no bonus
    Tap(0, 0);
    FramesUntil([&] { return m_board->getListRec().empty(); });

    // The pair adds 20, so 980 reaches the target of 1000 exactly and 979 stops at 999.
    const int total = c.startScore + 20;
    EXPECT_EQ(Status(), c.expectedStatus);
    EXPECT_EQ(Record()->getCurScore(), total);
    // The history values are written on a pass and on a failure alike; only the level and score
    // pair below depends on the outcome.
    EXPECT_EQ(Record()->getHistoryScore(), total);
    EXPECT_EQ(Record()->getHistoryLevelScoreByLevel(1), total);
    EXPECT_FALSE(m_screen->isPauseEnabled());
    if (c.expectedStatus == kStatusPassLevel) {
        EXPECT_EQ(Record()->getSuccessLv(), 1);
        EXPECT_EQ(Record()->getSuccessScore(), total);
    } else {
        EXPECT_EQ(Record()->getFailLv(), 1);
        EXPECT_EQ(Record()->getFailScore(), total);
    }
}

INSTANTIATE_TEST_SUITE_P(Target1000, LevelEndScoreTest,
                         ::testing::Values(EndCase{980, kStatusPassLevel},
                                           EndCase{979, kStatusGameOver}));

// Runs the board until it is empty, noting (frames since the previous change, value of
// `watch`, tiles left) every time the number of tiles changes.
struct Step {
    // One change in the number of tiles. Several tiles vanishing in the same frame count as a
    // single step.
    int frames;
    int value;
    int left;
};

template <class Fn>
std::vector<Step> StepsUntilEmpty(Tabbix* board, Fn watch) {
    std::vector<Step> steps;
    int left = board->getLeftStarNum();
    int frames = 0;
    // The frame limit ends the loop if the board stops emptying; the caller's check on the number
    // of steps then fails instead of the test hanging.
    while (left > 0 && frames < 2000) {
        engine::Director::instance().mainLoop(kFrame);
        ++frames;
        if (board->getLeftStarNum() != left) {
            left = board->getLeftStarNum();
            // watch is called after the frame has run, so the value is the one shown together with
            // this removal, not the one before it.
            steps.push_back(Step{frames, watch(), left});
            frames = 0;
        }
    }
    return steps;
}

TEST_F(BoardTest, PassCountdownShowsTheFallingBonusThenZeroAndClearsTheRestAtOnce) {
    // 980 plus 20 for the pair just reaches the target, so the countdown under test is that of a
    // passed level.
    Place(PairAnd(12), 1, 980);
    Tap(0, 0);
    FramesUntil([&] { return m_board->getListRec().empty(); });
    ASSERT_EQ(Status(), kStatusPassLevel);
    ASSERT_EQ(m_board->getLeftStarNum(), 12);
    EXPECT_EQ(Record()->getCurScore(), 1000) << "12 left: no bonus";
    m_sounds.clear();

    const auto steps = StepsUntilEmpty(m_board, [&] { return m_screen->getAwardScore(); });
    // After k tiles the value is 2000 - 20 * k * k: 1980 after one, 1920 after two, 380 after
    // nine. The tenth step shows 0 and removes the last three tiles together.
    const int shown[] = {1980, 1920, 1820, 1680, 1500, 1280, 1020, 720, 380, 0};
    const int left[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 0};
    ASSERT_EQ(steps.size(), 10u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].value, shown[i]) << "step " << i;
        EXPECT_EQ(steps[i].left, left[i]) << "step " << i;
        EXPECT_NEAR(steps[i].frames, 18, 1) << "0.3 s per step";
    }
    // The tenth step, which clears the rest, makes no such sound.
    EXPECT_EQ(Sounds("sounds/e_over.mp3").size(), 9u);
    auto* pass = dynamic_cast<GamePassLevelState*>(m_board->getState());
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsFinished());
}

TEST_F(BoardTest, EmptyBoardAddsTheFullBonusAndCountsItDownInOneStep) {
    Place({"..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", "55........"});
    Tap(0, 0);
    FramesUntil([&] { return m_board->getListRec().empty(); });
    ASSERT_EQ(Status(), kStatusPassLevel);
    // 20 for the pair and 2500 for leaving nothing, already in the score before the countdown
    // starts.
    EXPECT_EQ(Record()->getCurScore(), 20 + 2500);

    auto* pass = dynamic_cast<GamePassLevelState*>(m_board->getState());
    ASSERT_NE(pass, nullptr);
    const int frames = FramesUntil([&] { return pass->IsFinished(); });
    EXPECT_NEAR(frames, 18, 1);
    EXPECT_EQ(m_screen->getAwardScore(), 2500);
    EXPECT_EQ(Sounds("sounds/e_over.mp3").size(), 1u);
    // Long enough for two more steps, so a countdown that kept running would be heard again.
    RunSeconds(0.6);
    EXPECT_EQ(Sounds("sounds/e_over.mp3").size(), 1u) << "finished: later frames do nothing";
}

TEST_F(BoardTest, GameOverClearsOneTilePerStepForNineStepsAndTheRestAtTheTenth) {
    // From 0 the pair brings only 20 points, far below the target.
    Place(PairAnd(14), 1, 0);
    Tap(0, 0);
    FramesUntil([&] { return m_board->getListRec().empty(); });
    ASSERT_EQ(Status(), kStatusGameOver);
    m_sounds.clear();

    const auto steps = StepsUntilEmpty(m_board, [] { return 0; });
    // Nine steps take one tile each, 14 down to 5, and the tenth takes the remaining five.
    const int left[] = {13, 12, 11, 10, 9, 8, 7, 6, 5, 0};
    ASSERT_EQ(steps.size(), 10u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].left, left[i]) << "step " << i;
        EXPECT_NEAR(steps[i].frames, 18, 1) << "0.3 s per step";
    }
    // The last step plays the breaking sound but not e_over, hence nine against ten.
    EXPECT_EQ(Sounds("sounds/e_over.mp3").size(), 9u);
    EXPECT_EQ(Sounds("sounds/endbreak.mp3").size(), 10u);

    // The screen's wait then shows the fail dialog and switches the board back to running.
    RunSeconds(1.5);
    EXPECT_EQ(Status(), kStatusRunning);
}

TEST_F(BoardTest, ReachingTheTargetShowsTheClearedMarkOnceAboutThreeSecondsLater) {
    engine::Sprite* mark = engine::Sprite::create("stars/red.png");
    ASSERT_NE(mark, nullptr);
    mark->setPosition(100.f, 1000.f);
    // Hands the sprite to the screen under its member name; the next check confirms that it was
    // taken, since the rest of the test watches this sprite move.
    ASSERT_TRUE(m_screen->onAssignMember(m_screen, "sp_clear", mark));
    ASSERT_EQ(m_screen->getClearMark(), mark);
    m_screen->addChild(mark);
    std::vector<std::string> picture(8, "..........");
    // The 4s lie on top of the 3s, so a group remains after the first tap and the level goes on
    // although the target is reached.
    picture.push_back("44........");
    picture.push_back("3312121212");
    Place(picture, 1, 990);

    Tap(0, 0);  // 1010: target reached
    FramesUntil([&] { return m_board->getListRec().empty(); });
    // 2.9 s is just before the notice and 3.1 s just after it; by 4.7 s the mark is back where it
    // started.
    RunSeconds(2.9);
    EXPECT_EQ(mark->getPosition(), engine::Vec2(100.f, 1000.f));
    RunSeconds(0.2);
    EXPECT_TRUE(m_board->isPassNotified());
    EXPECT_EQ(mark->getPosition(), engine::Vec2(360.f, 768.f));
    RunSeconds(1.6);
    EXPECT_EQ(mark->getPosition(), engine::Vec2(100.f, 1000.f));

    // Taps are refused while tiles still move, so the second one must wait for the fall to finish.
    FramesUntil([&] { return Still(); });
    Tap(0, 0);  // the 4-pair, fallen to the bottom: no second notice
    FramesUntil([&] { return m_board->getListRec().empty(); });
    // Longer than the delay of the first notice, so a second one would have moved the mark by now.
    // The check for running actions rules out one that is still under way.
    RunSeconds(3.2);
    EXPECT_EQ(mark->getPosition(), engine::Vec2(100.f, 1000.f));
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
}

TEST_F(BoardTest, NextLevelReplacesTheScreenAndKeepsTheScore) {
    Place(NoGroups(), 1, 1234);
    m_board->gotoNextLevel();
    // The screen is exchanged by the time this frame has run, so the new one is looked up only
    // afterwards.
    Frames(1);
    auto* screen = Scene()->getChildByTagAs<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen, m_screen);
    // The fixture's pointer must follow, as the old screen has been replaced.
    m_screen = screen;
    EXPECT_EQ(Record()->getLevel(), 2);
    EXPECT_EQ(Record()->getCurScore(), 1234);
}

TEST_F(BoardTest, RetryGoesBackToTheFailedLevelAndItsStartScore) {
    Place(NoGroups(), 3, 5000);
    // The start score differs from the current 5000, so the checks below can tell which of the two
    // the retry takes.
    Record()->setLastScore(2500);
    Record()->setFailLv(3);
    m_board->gotoCurLevel();
    Frames(1);
    auto* screen = Scene()->getChildByTagAs<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen, m_screen);
    m_screen = screen;
    EXPECT_EQ(Record()->getLevel(), 3);
    EXPECT_EQ(Record()->getCurScore(), 2500);
}

}  // namespace
}  // namespace board_test
