// SPDX-License-Identifier: MIT
// Saving the board into the record and resuming it, also from damaged saves.

#include <openssl/evp.h>

#include <climits>

#include "BoardFixture.h"

namespace board_test {
namespace {

// Checks the round trip of a board through the record: saving writes the tiles as text, the queue
// of tiles waiting to pop as JSON, and a digest over both plus level and score. Resuming rebuilds
// tiles and queue from them and goes on popping where the save stopped. Damaged input is fed in
// through Resume, and each test then compares tile count, queue length, status and log lines with
// what should survive. The helpers at the top build expected text, lists and digests independently
// of the board, so that a change in the save format shows up here.
std::string Md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char buffer[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", digest[i]);
        hex += buffer;
    }
    return hex;
}

// The row-major text of a picture (top line = row 9).
std::string TextOf(const std::vector<std::string>& picture) {
    std::string text;
    // The text starts with row 0 while a picture starts with row 9, so row 0 comes from picture[9]
    // and the cell (row, col) ends up at index row * 10 + col. An empty cell is '0' in the text.
    for (int row = 0; row < 10; ++row)
        for (char ch : picture[size_t(9 - row)])
            text.push_back(ch == '.' ? '0' : ch);
    return text;
}

TEST_F(BoardTest, SavingAFullBoardWritesItsDigitsAnEmptyListAndTheDigest) {
    Place(NoGroups(), 3, 4321);
    m_board->saveCurStars();

    const std::string text = TextOf(NoGroups());
    std::string saved;
    Record()->getCurStars(saved);
    EXPECT_EQ(saved, text);
    EXPECT_EQ(Record()->getCurListRec(), "");
    EXPECT_EQ(Record()->getPauseLv(), 3);
    EXPECT_EQ(Record()->getPauseScore(), 4321);
    // The digest input is tiles, level, score and list joined without separators; here the list
    // adds nothing. Changing the order or the number format would change the digest of a save.
    EXPECT_EQ(Record()->getCurStarsEnc(), Md5(text + "3" + "4321"));
    // The text must have reached the settings store, not only the record's own memory.
    EXPECT_EQ(engine::Settings::instance().getStringForKey("save_cur_stars"), text);
    EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(BoardTest, SavingWhileTwoTilesWaitToPopKeepsThemAndResumePopsThemWithTheSameSounds) {
    std::vector<std::string> picture(8, "..........");
    picture.push_back("2.........");
    picture.push_back("1112121212");
    Place(picture, 2, 1000);
    // The tap takes the three 1s at columns 0 to 2 of row 0, worth 45 points, and they are added
    // before the first pop.
    Tap(0, 0);
    ASSERT_EQ(Record()->getCurScore(), 1045);
    // Stops between two beats: (0,0) has popped, (0,1) and (0,2) are still queued.
    FramesUntil([&] { return m_board->getListRec().size() == 2; });
    const std::vector<std::string> firstPop = Sounds("sounds/audio/");
    ASSERT_EQ(firstPop, (std::vector<std::string>{"sounds/audio/Eliminate2.mp3"}));

    m_board->saveCurStars();
    std::string text;
    Record()->getCurStars(text);
    // Column 0 of row 0 is '0' because it has popped, and the eleventh character is the 2 of row
    // 1, which has not fallen yet: gravity waits for the queue to empty.
    EXPECT_EQ(text.substr(0, 11), "01121212122") << "queued tiles keep their colours";
    const std::string list = Record()->getCurListRec();
    // The entries keep the _nIndex they got at the tap, 1 and 2, rather than being renumbered from
    // 0. The text is compared exactly, final newline included, because it goes into the digest as
    // it is.
    EXPECT_EQ(
        list,
        "{\"list\":[{\"_nIndex\":1,\"col\":1,\"row\":0},{\"_nIndex\":2,\"col\":2,\"row\":0}]}\n");
    EXPECT_EQ(Record()->getCurStarsEnc(), Md5(text + "2" + "1045" + list));

    // A fresh screen and board, as the main menu's continue builds them.
    NewScreen();
    Frames(1);
    // Drops the sound of the first pop, so that the check below sees only what the resumed board
    // plays.
    m_sounds.clear();
    m_board->resume();
    EXPECT_EQ(Status(), kStatusRunning);
    EXPECT_EQ(m_board->getListRec().size(), 2u);
    EXPECT_FALSE(m_board->CheckCanClick()) << "the restored group pops first";
    FramesUntil([&] { return m_board->getListRec().empty(); });
    // The sound follows the stored _nIndex: 1 gives Eliminate2 and 2 gives Eliminate3. Renumbering
    // from 0 would have played Eliminate2 twice.
    EXPECT_EQ(Sounds("sounds/audio/"), (std::vector<std::string>{"sounds/audio/Eliminate2.mp3",
                                                                 "sounds/audio/Eliminate3.mp3"}));
    EXPECT_EQ(Record()->getCurScore(), 1045) << "points were added at the tap";
    EXPECT_EQ(Record()->getLevel(), 2);
    // Eleven tiles were placed and three popped.
    EXPECT_EQ(m_board->getLeftStarNum(), 8);
    EXPECT_EQ(m_screen->getDisplayedScore(), 1045);
}

// One saved text and list, with the tiles, queue entries and status expected right after resuming.
// Status is -1 where there was no text to resume from.
struct ResumeCase {
    const char* name;
    std::string text;
    std::string list;
    int tiles;
    int queued;
    int status;
    const char* logged;  // one line containing this, or null for none of ours
};

std::string Full() {
    return TextOf(NoGroups());
}

// Entry i names column i % 10 and row i / 10 % 10, so entry 37 is row 3, column 7. From entry 100
// on the rows wrap and cells repeat: 150 entries hold 50 duplicates.
std::string Entries(int n) {
    std::string list = "{\"list\":[";
    for (int i = 0; i < n; ++i)
        list += std::string(i ? "," : "") + "{\"_nIndex\":" + std::to_string(i) +
                ",\"col\":" + std::to_string(i % 10) + ",\"row\":" + std::to_string(i / 10 % 10) +
                "}";
    return list + "]}";
}

// The same list laid out by hand: one member a line, indented.
std::string HandFormatted(int n) {
    // The extra whitespace makes a full list of 100 much longer than the board's own compact
    // output, yet it must stay under the length at which a list is refused unparsed.
    std::string list = "{\n   \"list\" : [\n";
    for (int i = 0; i < n; ++i)
        list += std::string(i ? ",\n" : "") +
                "      {\n         \"_nIndex\" : " + std::to_string(i) +
                ",\n         \"col\" : " + std::to_string(i % 10) +
                ",\n         \"row\" : " + std::to_string(i / 10 % 10) + "\n      }";
    return list + "\n   ]\n}\n";
}

class ResumeTest : public BoardTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, RebuildsWhatItCanAndNeverCrashes) {
    const ResumeCase& c = GetParam();
    Resume(c.text, c.list);
    EXPECT_EQ(m_board->getLeftStarNum(), c.tiles);
    EXPECT_EQ(int(m_board->getListRec().size()), c.queued);
    EXPECT_EQ(Status(), c.status);
    const char* ours[] = {"saved board text", "saved pop queue"};
    for (const char* prefix : ours) {
        // rfind with position 0 tests for a prefix. A case that logs "saved pop queue: 5 entries"
        // thus expects one line about the queue and none about the board text, which also catches
        // extra complaints.
        const bool expected = c.logged && std::string(c.logged).rfind(prefix, 0) == 0;
        EXPECT_EQ(LogCount(prefix), expected ? 1 : 0) << prefix;
    }
    if (c.logged) {
        EXPECT_EQ(LogCount(c.logged), 1) << c.logged;
    }
    RunSeconds(2.0);  // pops, reductions and level ends run on what was restored
}

// Unknown characters become empty cells, so "17x2" leaves two tiles. In OutOfRange five of seven
// entries are dropped: columns 12 and -1, a column that is text, an object without a column, and a
// bare number. The first and last stay, since a negative _nIndex alone does not disqualify an
// entry. A bad list never costs the tiles: they still number 100.
INSTANTIATE_TEST_SUITE_P(
    Saves, ResumeTest,
    ::testing::Values(
        ResumeCase{"Empty", "", "", 0, 0, -1, nullptr},
        ResumeCase{"AllZero", std::string(100, '0'), "", 0, 0, kStatusRunning, nullptr},
        ResumeCase{"SevenAndX", "17x2" + std::string(96, '0'), "", 2, 0, kStatusRunning,
                   "saved board text"},
        ResumeCase{"Short", "12", "", 2, 0, kStatusRunning, "saved board text"},
        ResumeCase{"Long", Full() + "12345", "", 100, 0, kStatusRunning, "saved board text"},
        ResumeCase{"BadJson", Full(), "{\"list\":[{\"row\":", 100, 0, kStatusRunning,
                   "saved pop queue is not valid JSON"},
        ResumeCase{"DeepNesting", Full(), std::string(5000, '['), 100, 0, kStatusRunning,
                   "saved pop queue"},
        ResumeCase{"NoList", Full(), "{\"other\":[1,2]}", 100, 0, kStatusRunning, nullptr},
        ResumeCase{"NotAnObject", Full(), "[1,2,3]", 100, 0, kStatusRunning, nullptr},
        ResumeCase{"OutOfRange", Full(),
                   "{\"list\":[{\"_nIndex\":0,\"col\":3,\"row\":0},"
                   "{\"_nIndex\":1,\"col\":12,\"row\":0},{\"_nIndex\":2,\"col\":-1,\"row\":0},"
                   "{\"_nIndex\":3,\"col\":\"a\",\"row\":0},{\"row\":1},7,"
                   "{\"_nIndex\":-5,\"col\":4,\"row\":9}]}",
                   100, 2, kStatusRunning, "saved pop queue: 5 entries"},
        ResumeCase{"TooMany", Full(), Entries(150), 100, 100, kStatusRunning,
                   "saved pop queue: 50 entries"},
        ResumeCase{"HandFormatted", Full(), HandFormatted(100), 100, 100, kStatusRunning, nullptr},
        // Longer than any save could be: refused before it is parsed.
        ResumeCase{"Huge", Full(), Entries(100000), 100, 0, kStatusRunning,
                   "saved pop queue is 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged record may hold any pause level; one whose target score overflows an int
// resumes at level 1 instead.
TEST_F(BoardTest, ResumeFallsBackToLevelOneWhenThePauseLevelIsOutOfRange) {
    // 14556 is the highest level accepted and 14557 the first refused; zero and negative levels
    // fall back too.
    const struct {
        int saved;
        int resumed;
    } cases[] = {{5, 5},       {14000, 14000}, {14556, 14556}, {14557, 1},  {54321, 1},
                 {INT_MAX, 1}, {0, 1},         {-3, 1},        {INT_MIN, 1}};
    for (const auto& c : cases) {
        // The log is emptied for each case, so the count below belongs to this save alone.
        ClearLog();
        NewScreen();
        Resume(Full(), "", c.saved, 700);
        EXPECT_EQ(Record()->getLevel(), c.resumed) << c.saved;
        EXPECT_EQ(LogCount("saved pause level"), c.saved == c.resumed ? 0 : 1) << c.saved;
        // Passing the level leads to the next one, so that level's target must still be a positive
        // int as well.
        EXPECT_GT(Record()->getTargetScoreByLevel(Record()->getLevel() + 1), 0) << c.saved;
    }
}

// A pause score so high that the leftover bonus would overflow resumes at 0; the level then
// ends on a board without groups, adding its bonus.
TEST_F(BoardTest, ResumeFallsBackToScoreZeroWhenThePauseScoreIsOutOfRange) {
    // Negative scores are refused along with those too close to INT_MAX, while 2000000000 leaves
    // room for the bonus and is kept.
    const struct {
        int saved;
        int resumed;
    } cases[] = {{0, 0}, {-20, 0}, {INT_MIN, 0}, {2000000000, 2000000000}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        ClearLog();
        NewScreen();
        // Two neighbours of different colours form no group, so the level can end without a tap.
        Resume("12" + std::string(98, '0'), "", 3, c.saved);
        EXPECT_EQ(Record()->getCurScore(), c.resumed) << c.saved;
        EXPECT_EQ(m_screen->getDisplayedScore(), c.resumed) << c.saved;
        EXPECT_EQ(LogCount("saved pause score"), c.saved == c.resumed ? 0 : 1) << c.saved;
        // Gives the level end time to add its bonus to the restored score.
        RunSeconds(1.0);
    }
}

}  // namespace
TEST_F(BoardTest, AResumedBoardWithoutTilesEndsAtItsFirstFrameAndIsNeverSavedAgain) {
    Resume(std::string(100, '0'), "", 2, 1000);
    EXPECT_EQ(Status(), kStatusRunning) << "resumed as saved";
    Frames(1);
    // Nothing left: the 2500 bonus takes level 2 from 1000 to its target of 2500.
    EXPECT_EQ(Status(), kStatusPassLevel);
    EXPECT_EQ(Record()->getCurScore(), 3500);

    // A marker no board would write: if saveCurStars stored the empty board, it would be replaced
    // by a hundred zeros.
    Record()->saveCurStarsToFile("kept");
    m_board->saveCurStars();
    std::string saved;
    Record()->getCurStars(saved);
    EXPECT_EQ(saved, "kept") << "an empty board is not a level to continue";
}

}  // namespace board_test
