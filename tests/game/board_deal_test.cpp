// SPDX-License-Identifier: MIT
// The deal: each entry pattern's ticks and cell order as it runs on the screen's timers,
// the end of the entry and the hand-over to play, and the fallbacks for a start-type table
// without a usable pattern, an incomplete rotation order and a tile that cannot be made.

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "BoardFixture.h"

namespace board_test {
namespace {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// Frame numbers start at 1 with the first frame WatchDeal runs. entryEndFrame stays -1 when the
// frame limit passes before the entry ends.
struct DealRun {
    std::vector<Cells> ticks;  // the cells each placing frame filled
    int lastTickFrame = 0;
    int entryEndFrame = -1;  // the frame whose step ended the entry
};

// Runs the director frame by frame and compares the board with the cells already seen. Cells that
// fill in the same frame count as one tick, and tiles laid before the call show up as the tick of
// frame 1. The default limit is 20 seconds of play.
DealRun WatchDeal(Tabbix* board, int limit = 1200) {
    DealRun run;
    Cells seen;
    for (int frame = 1; frame <= limit; ++frame) {
        engine::Director::instance().mainLoop(kFrame);
        Cells fresh;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
                if (board->getStar(row, col) && !seen.count({row, col}))
                    fresh.insert({row, col});
        if (!fresh.empty()) {
            run.ticks.push_back(fresh);
            run.lastTickFrame = frame;
            seen.insert(fresh.begin(), fresh.end());
        }
        // Tested after the scan, so a frame that both places tiles and ends the entry is recorded
        // in both fields.
        if (!board->isInitRunning()) {
            run.entryEndFrame = frame;
            break;
        }
    }
    return run;
}

// Loading also installs the order in the shared string data, where the next deal finds it, so call
// this before Deal(). The caller gets its own copy to work out expected cells from.
std::deque<_tagStarPos> RealRotationOrder() {
    std::string xml;
    EXPECT_TRUE(engine::FileUtils::instance().readAsset("xml/starttype1pos.xml", xml));
    getPStringData()->LoadStartTypePos(xml);
    EXPECT_TRUE(getPStringData()->IsRotationComplete());
    return getPStringData()->GetRotationPos();
}

// A set, because cells filled in one frame have no order among themselves: {99, 0} and {0, 99}
// expect the same tick.
Cells Order(const std::deque<_tagStarPos>& order, std::initializer_list<int> indexes) {
    Cells out;
    for (int i : indexes)
        out.insert({order[size_t(i)].row, order[size_t(i)].col});
    return out;
}

Cells Column(int col) {
    Cells out;
    for (int row = 0; row < 10; ++row)
        out.insert({row, col});
    return out;
}

Cells Row(int row) {
    Cells out;
    for (int col = 0; col < 10; ++col)
        out.insert({row, col});
    return out;
}

struct PatternCase {
    int id;
    int ticks;
    Cells first, second, last;
    double lastMoveSeconds;  // how long the last placed tiles travel
};

class DealPatternTest : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(DealPatternTest, FillsTheBoardInItsTicksAndOrderThenEndsTheEntryWhenTheLastTileLands) {
    const std::deque<_tagStarPos> rotation = RealRotationOrder();
    // The tick counts follow from how many cells share a tick. Patterns 2 and 3 mirror cells
    // across a diagonal: its 10 cells come alone and the other 90 in pairs, 10 + 45 = 55. Pattern
    // 4 pairs left with right, and pattern 6 takes the rotation order from both ends, 99 with 0
    // down to 50 with 49, so each needs 50.
    const PatternCase cases[] = {
        {1, 100, {{0, 0}}, {{0, 1}}, {{9, 9}}, 0.7},
        {2, 55, {{0, 0}}, {{0, 1}, {1, 0}}, {{9, 9}}, 0.7},
        {3, 55, {{0, 9}}, {{0, 8}, {1, 9}}, {{9, 0}}, 0.7},
        {4, 50, {{0, 0}, {0, 9}}, {{0, 1}, {0, 8}}, {{9, 4}, {9, 5}}, 2.0},
        {5, 100, Order(rotation, {0}), Order(rotation, {1}), Order(rotation, {99}), 1.0},
        {6, 50, Order(rotation, {99, 0}), Order(rotation, {98, 1}), Order(rotation, {50, 49}), 0},
        {7, 10, Column(0), Column(1), Column(9), 2.9},
        {8, 10, Row(0), Row(1), Row(9), 3.0},
    };
    const PatternCase& c = cases[GetParam() - 1];
    // Cases are picked by position, so a row added or moved out of id order stops here.
    ASSERT_EQ(c.id, GetParam());

    Deal(c.id);
    // These patterns place nothing during init(); every tile comes from a later timer tick.
    EXPECT_EQ(m_board->getLeftStarNum(), 0);
    const DealRun run = WatchDeal(m_board);
    // Must be an ASSERT: the lines below index into ticks, which is undefined when it is too
    // short.
    ASSERT_EQ(int(run.ticks.size()), c.ticks);
    EXPECT_EQ(run.ticks.front(), c.first);
    EXPECT_EQ(run.ticks[1], c.second);
    EXPECT_EQ(run.ticks.back(), c.last);
    EXPECT_EQ(m_board->getLeftStarNum(), 100);
    ASSERT_GT(run.entryEndFrame, 0);
    // The entry lasts as long as the last tiles travel: 0.7 s is 42 frames after the last tick,
    // while pattern 6, with no travel, ends within two frames of it.
    EXPECT_NEAR(run.entryEndFrame - run.lastTickFrame, c.lastMoveSeconds * 60, 2);
    EXPECT_EQ(Sounds("sounds/e_readygo.ogg").size(), 1u);
    EXPECT_EQ(m_music.back(), "sounds/battle.mp3");
}

// The upper bound is exclusive, so this runs patterns 1 to 8.
INSTANTIATE_TEST_SUITE_P(Patterns, DealPatternTest, ::testing::Range(1, 9));

TEST_F(BoardTest, PatternFourTicksEveryTwentiethOfASecondAndIsFullAfterFiftyTicksAndTheJump) {
    Deal(4);
    const DealRun run = WatchDeal(m_board);
    ASSERT_EQ(run.ticks.size(), 50u);
    // A twentieth of a second is 3 frames, so 50 ticks take 150 frames; the two-second jump adds
    // 120 and the entry ends near frame 270.
    EXPECT_NEAR(run.lastTickFrame, 50 * 3, 2);
    EXPECT_NEAR(run.entryEndFrame, 50 * 3 + 120, 3);
}

TEST_F(BoardTest, PatternSixStopsItsTimerOnTheTickAfterTheBoardIsFull) {
    // Called only for its side effect of loading the full order.
    RealRotationOrder();
    Deal(6);
    const DealRun run = WatchDeal(m_board);
    ASSERT_EQ(run.ticks.size(), 50u);
    EXPECT_NEAR(run.lastTickFrame, 50 * 0.04 * 60, 2);
    EXPECT_TRUE(m_screen->isScheduled("_ReverseInterRotation"));
    // Six frames, longer than one tick of 0.04 s (2.4 frames), so the timer fires once more, and
    // that tick unschedules it.
    RunSeconds(0.1);
    EXPECT_FALSE(m_screen->isScheduled("_ReverseInterRotation"));
}

TEST_F(BoardTest, DealStaysInStatusZeroUntilTheTopRightTileLandsAndRefusesTaps) {
    Deal(0);
    ASSERT_EQ(m_board->getLeftStarNum(), 100) << "pattern 0 places every tile at once";
    Star* last = m_board->getStar(9, 9);
    int landed = -1;
    int running = -1;
    for (int frame = 1; frame <= 300 && running < 0; ++frame) {
        Frames(1);
        // An exact comparison: the tile counts as landed only once it rests on the cell's centre,
        // near frame 228.
        if (landed < 0 && last->getPosition() == CellCenter(9, 9))
            landed = frame;
        if (Status() == kStatusRunning)
            running = frame;
        if (frame == 150) {  // (0, 0) has landed after 2.0 s; taps are still refused
            Tap(0, 0);
            EXPECT_TRUE(m_board->getSelection().empty());
            EXPECT_TRUE(m_board->getListRec().empty());
        }
        // Skips the frame in which the status changes; each frame before it must still show the
        // entry status.
        if (running < 0) {
            EXPECT_EQ(Status(), kStatusInit);
        }
    }
    EXPECT_NEAR(landed, 3.8 * 60, 2);
    EXPECT_EQ(running, landed);
    EXPECT_EQ(Record()->getCurScore(), 0);
    // The refused tap is silent too: it does not play the wrong-tap sound.
    EXPECT_TRUE(Sounds("sounds/e_error.mp3").empty());
    EXPECT_TRUE(Sounds("sounds/e_pitiful.mp3").empty());
    Frames(1);
    EXPECT_TRUE(m_board->isReady());
    EXPECT_TRUE(m_board->CheckCanClick());
}

struct FallbackCase {
    const char* name;
    const char* table;
};

class DealFallbackTest : public BoardTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DealFallbackTest, AStartTypeWithoutAPatternDealsPatternZeroWithOneLogLine) {
    getPStringData()->LoadStartType(GetParam().table);
    ASSERT_TRUE(m_board->init());
    m_screen->StartBoardUpdate();
    EXPECT_EQ(m_board->getLeftStarNum(), 100);
    EXPECT_EQ(LogCount("is not an entry pattern"), 1);
    // FramesUntil also returns when its limit runs out, so the status is checked again below.
    FramesUntil([&] { return Status() == kStatusRunning; });
    EXPECT_EQ(Status(), kStatusRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DealFallbackTest,
    ::testing::Values(FallbackCase{"Empty", "<data/>"},
                      FallbackCase{"ZeroWeights", "<data><Param ID=\"3\" Weights=\"0\"/></data>"},
                      FallbackCase{"UnknownId", "<data><Param ID=\"9\" Weights=\"1\"/></data>"}),
    [](const auto& info) { return std::string(info.param.name); });

class IncompleteRotationTest : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(IncompleteRotationTest, RotationPatternsFallBackToRowMajorOrder) {
    // Repeats a cell and names one outside the grid.
    getPStringData()->LoadStartTypePos(
        "<data><Param x=\"0\" y=\"0\"/><Param x=\"0\" y=\"0\"/><Param x=\"12\" y=\"3\"/></data>");
    ASSERT_FALSE(getPStringData()->IsRotationComplete());
    Deal(GetParam());
    const DealRun run = WatchDeal(m_board);
    // Said once, as the tables were read: the deals that use the order add nothing.
    EXPECT_EQ(LogCount("placing tiles row by row"), 1);
    ASSERT_FALSE(run.ticks.empty());
    // Row by row, index 0 is (0, 0) and index 99 is (9, 9). Pattern 5 starts with the first alone;
    // pattern 6 takes both ends at once.
    const Cells first = GetParam() == 5 ? Cells{{0, 0}} : Cells{{9, 9}, {0, 0}};
    EXPECT_EQ(run.ticks.front(), first);
    EXPECT_EQ(m_board->getLeftStarNum(), 100);
    EXPECT_GT(run.entryEndFrame, 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, IncompleteRotationTest, ::testing::Values(5, 6));

TEST_F(BoardTest, TilesThatCannotBeMadeDoNotHoldTheLevelInItsEntry) {
    namespace fs = std::filesystem;
    const fs::path real = AssetRoot();
    const fs::path root = m_dir + "/assets-without-blue";
    fs::create_directories(root / "stars");
    // The stars folder is rebuilt file by file, since linking it whole would bring blue.png along.
    // Link targets are made absolute because a relative one would be resolved from the link's own
    // folder.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "stars")
            fs::create_symlink(fs::absolute(entry.path()), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "stars"))
        if (entry.path().filename() != "blue.png")
            fs::create_symlink(fs::absolute(entry.path()),
                               root / "stars" / entry.path().filename());
    // A blue texture cached earlier could otherwise be used without reading the new folder.
    engine::TextureCache::instance().removeAll();
    engine::FileUtils::instance().setAssetRoot(root.string());

    Deal(0);
    const int made = m_board->getLeftStarNum();
    EXPECT_LT(made, 100);
    EXPECT_GT(made, 0);
    const int frames = FramesUntil([&] { return m_board->isReady(); });
    // A tile that is missing must not delay the end: the limit is the normal 228 frames plus 3.
    EXPECT_LE(frames, 3.8 * 60 + 3);
    EXPECT_FALSE(m_board->isInitRunning());
    EXPECT_EQ(Status(), kStatusRunning);
    EXPECT_TRUE(m_board->CheckCanClick());
    // The cache outlives this test, so textures loaded through the temporary root are dropped.
    engine::TextureCache::instance().removeAll();
}

}  // namespace
}  // namespace board_test
