// SPDX-License-Identifier: MIT
// `tabbix store ...`: the round trip through the shell, a store killed mid-write, and a
// damaged store file.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli_process.h"

namespace {

// Drives the store commands as separate processes, so a value read back has really passed through
// the file on disk. This helper puts the subcommand in front and the scratch directory at the end,
// and each test repeats it on one directory to carry state from call to call. Some tests also act
// on that directory from outside, by killing a writer or by planting a broken file before the
// first command.
cli::Result store(const cli::ScratchDir& dir, std::vector<std::string> words) {
    words.insert(words.begin(), "store");
    words.push_back("--data-dir");
    words.push_back(dir.path());
    return cli::run(words);
}

TEST(CliStore, SetGetAndDumpRoundTrip) {
    cli::ScratchDir dir;
    // Each row gives the arguments of a set, the key to read back and the JSON that get must
    // print. The quote, backslash and line break in user_id must come out escaped, while UTF-8
    // bytes pass through unchanged.
    const struct {
        std::vector<std::string> set;
        std::string key;
        std::string json;
    } rows[] = {
        {{"--int", "cur_money", "30"}, "cur_money", "30"},
        {{"--int", "low", "-2147483648"}, "low", "-2147483648"},
        {{"--string", "user_id", "a\"b\\c\nd"}, "user_id", R"("a\"b\\c\nd")"},
        {{"--string", "name", "K\xC3\xA4tzchen"}, "name", "\"K\xC3\xA4tzchen\""},
        {{"--string", "empty", ""}, "empty", R"("")"},
        // A key that looks like SQL is only a key.
        {{"--string", "k'); DROP TABLE settings; --", "x"},
         "k'); DROP TABLE settings; --",
         R"("x")"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> words = {"set"};
        words.insert(words.end(), row.set.begin(), row.set.end());
        cli::Result set = store(dir, words);
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.out, "");
        cli::Result get = store(dir, {"get", row.key});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, row.json + "\n") << row.key;
    }
    // Storing a key again replaces its value, so the dump below shows 45 and not the 30 from the
    // table.
    EXPECT_EQ(store(dir, {"set", "--int", "cur_money", "45"}).status, 0);
    EXPECT_EQ(store(dir, {"get", "never_stored"}).out, "null\n");

    cli::Result dump = store(dir, {"dump"});
    EXPECT_EQ(dump.status, 0) << dump.err;
    // Keys come out in sorted order, not in the order they were set. The literal is split because
    // a raw string would not turn \xC3\xA4 into bytes.
    EXPECT_EQ(dump.out, R"({"cur_money":45,"empty":"","k'); DROP TABLE settings; --":"x",)"
                        R"("low":-2147483648,"name":"K)"
                        "\xC3\xA4"
                        R"(tzchen","user_id":"a\"b\\c\nd"})"
                        "\n");
}

TEST(CliStore, BadUsageExitsWithTwo) {
    cli::ScratchDir dir;
    // 2147483648 is one more than an int can hold. In the last row the helper still adds the real
    // directory at the end, so the empty one must be refused even with a good one after it.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"set", "--int", "k", "12x"},
        {"set", "--int", "k", "2147483648"},
        {"set", "--float", "k", "1"},
        {"dump", "extra"},
        {"dump", "--data-dir", ""},
    };
    for (const auto& words : bad) {
        cli::Result result = store(dir, words);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(words);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
    // The arguments must be refused before the store is opened, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.db")));
}

// A writer killed at any instant leaves the key with its old or its new value, and the
// store stays readable (it is never moved aside as damaged).
TEST(CliStore, KilledWritersLeaveOldOrNewValues) {
    cli::ScratchDir dir;
    // The write comes late in the program's short life: kills are spread over the time a
    // whole run takes here (slower in a sanitizer build), so that some land around it.
    auto started = std::chrono::steady_clock::now();
    // This run sets the starting value and also measures how long a whole run takes.
    ASSERT_EQ(store(dir, {"set", "--int", "counter", "0"}).status, 0);
    auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count();
    std::mt19937 random(7);
    // Delays go from a third of a run to a tenth more than one: a run of 9000 microseconds gives
    // 3000 to 9900.
    std::uniform_int_distribution<long> delayMicros(runMicros / 3, runMicros * 11 / 10);
    int known = 0, landed = 0;
    for (int i = 1; i <= 30; ++i) {
        pid_t writer = cli::start(
            {"store", "set", "--int", "counter", std::to_string(i), "--data-dir", dir.path()});
        ASSERT_GT(writer, 0);
        usleep(useconds_t(delayMicros(random)));
        // A writer that has already finished keeps its process id until it is waited for, so the
        // signal cannot reach another process.
        kill(writer, SIGKILL);
        // Waiting first makes sure the writer is gone before the store is read.
        cli::wait(writer);

        cli::Result read = store(dir, {"get", "counter"});
        ASSERT_EQ(read.status, 0) << read.err;
        int value = std::stoi(read.out);
        // With 4 stored and round 7 killed, only 4 or 7 may be read. The value found becomes the
        // old one for the next round.
        ASSERT_TRUE(value == known || value == i) << "round " << i << " read " << value;
        landed += value == i && value != known;
        known = value;
        ASSERT_EQ(read.err.find("damaged"), std::string::npos) << read.err;
    }
    // The error text shows only what the reads reported; the directory itself must hold no file
    // set aside either.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
    // Recorded but not checked, since how many writes finish in time depends on the machine.
    RecordProperty("writes_that_landed", landed);
}

TEST(CliStore, DamagedStoreIsMovedAsideAndAFreshOneWorks) {
    cli::ScratchDir dir;
    const std::string garbage = "this is not a database, only some bytes\x01\x02\x03";
    // The garbage is put where the store expects its file, before any command has run.
    dir.write("settings.db", garbage);

    cli::Result set = store(dir, {"set", "--int", "coins", "5"});
    // The damage costs the old file but not the command: set still succeeds and reports the move
    // in a single line.
    EXPECT_EQ(set.status, 0);
    EXPECT_NE(set.err.find("settings.db.damaged-1"), std::string::npos) << set.err;
    EXPECT_EQ(std::count(set.err.begin(), set.err.end(), '\n'), 1) << set.err;

    std::ifstream aside(dir.file("settings.db.damaged-1"), std::ios::binary);
    std::stringstream kept;
    kept << aside.rdbuf();
    // The file set aside must keep its bytes unchanged.
    EXPECT_EQ(kept.str(), garbage);
    // Only the new key is there, so the value went into a fresh store.
    EXPECT_EQ(store(dir, {"dump"}).out, "{\"coins\":5}\n");
}

}  // namespace
