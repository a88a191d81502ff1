// SPDX-License-Identifier: MIT
// `--stats`: one line per 60 frames headless, of a fixed form, whose counts add up; and a
// settled game screen draws nothing at all.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cli_process.h"

namespace {

// Checks the drawing statistics that a headless run writes to its error output. statsLines picks
// those lines out of the text and turns them into records, and the tests compare the records with
// the length of the script. Waits in a script are game time at 60 frames a second, so each full
// line stands for one second and its index tells which second it covers.
struct StatsLine {
    long frames, drawn, skipped, pixels;
    double mean, max;
};

std::vector<StatsLine> statsLines(const std::string& err) {
    static const std::regex form(
        R"(^stats frames=(\d+) drawn=(\d+) skipped=(\d+) work_ms_mean=(\d+\.\d+) )"
        R"(work_ms_max=(\d+\.\d+) pixels=(\d+)$)");
    std::vector<StatsLine> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        // Other messages may share the error output; only lines that start as statistics must
        // match the form.
        if (line.rfind("stats ", 0) != 0)
            continue;
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, form)) << "malformed: " << line;
        // A malformed line has already failed the test above, and its empty groups could not be
        // converted to numbers.
        if (m.empty())
            continue;
        // The pixel count is the sixth group but comes fourth here, because the record keeps its
        // whole numbers before the two times.
        lines.push_back({std::stol(m[1]), std::stol(m[2]), std::stol(m[3]), std::stol(m[6]),
                         std::stod(m[4]), std::stod(m[5])});
    }
    return lines;
}

TEST(CliStats, HeadlessLinesComeEverySixtyFramesAndAddUp) {
    cli::ScratchDir dir;
    dir.write("menu.txt", "wait 2.5\n");
    cli::Result r = cli::run({"--headless", "--script", dir.file("menu.txt"), "--epoch",
                              "1767225600", "--data-dir", dir.file("data"), "--stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<StatsLine> lines = statsLines(r.err);
    ASSERT_EQ(lines.size(), 3u) << r.err;
    // 2.5 seconds are 150 frames: two full lines and a last one for the 30 left over at the end.
    const long expectedFrames[] = {60, 60, 30};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frames, expectedFrames[i]);
        EXPECT_EQ(lines[i].drawn + lines[i].skipped, lines[i].frames);
        EXPECT_LE(lines[i].mean, lines[i].max);
    }
    // The menu's idle animations redraw their own areas, far from whole frames.
    EXPECT_GT(lines[1].drawn, 0);
    // A whole frame is 720 * 1280 = 921600 pixels, so drawn frames must average under 460800.
    EXPECT_LT(lines[1].pixels, lines[1].drawn * 720L * 1280L / 2);
}

TEST(CliStats, ASettledGameScreenDrawsNothingForFiveSeconds) {
    cli::ScratchDir dir;
    dir.write("game.txt", "press btn_startgame\nwait 8\nwait 5\n");
    cli::Result r = cli::run({"--headless", "--script", dir.file("game.txt"), "--epoch",
                              "1767225600", "--data-dir", dir.file("data"), "--stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<StatsLine> lines = statsLines(r.err);
    // The two waits add up to 13 seconds, so 13 lines.
    ASSERT_EQ(lines.size(), 13u) << r.err;
    for (size_t i = 8; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].drawn, 0) << "second " << i;
        EXPECT_EQ(lines[i].pixels, 0) << "second " << i;
    }
}

}  // namespace
