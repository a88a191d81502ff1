// SPDX-License-Identifier: MIT
// `tabbix --headless --script FILE`: script errors and exit codes, screenshots, options.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_process.h"

namespace {

// Runs the real program on short scripts and option lists and checks its exit status, its messages
// and the files it leaves. runScript writes the script into a scratch directory and also makes
// that the working directory, so relative file names in a script land there and vanish with it.
// The fixed epoch and private data directory keep runs apart from the clock and from stored data.
// Option tests call cli::run directly, since they need command lines that runScript would not
// build.
cli::Result runScript(const cli::ScratchDir& dir, const std::string& script) {
    dir.write("session.txt", script);
    return cli::run({"--headless", "--script", dir.file("session.txt"), "--epoch", "1767225600",
                     "--data-dir", dir.file("data")},
                    dir.path());
}

TEST(CliScript, ErrorsStopWithTheLineAndStatusTwo) {
    // Line numbers count comments and blank lines, so the bad wait on the third line is reported
    // as script:3. Most expected texts are only the start of a message; the one ending in a
    // newline fixes the message to its end.
    const struct {
        const char* script;
        const char* expected;
    } rows[] = {
        {"frames 2\nbogus 1\n", "script:2: unknown command \"bogus\"\n"},
        {"# a comment\n\nwait soon\n", "script:3: wait expects"},
        {"wait -1\n", "script:1: wait expects"},
        {"frames 1.5\n", "script:1: frames expects"},
        {"tap 10\n", "script:1: tap expects"},
        {"tap 10 y\n", "script:1: tap expects"},
        {"key\n", "script:1: key expects one key name"},
        {"key escape\n", "script:1: key expects one key name"},
        {"key Return Tab\n", "script:1: key expects one key name"},
        {"quit now\n", "script:1: quit takes no argument"},
        {"shot\n", "script:1: shot expects a file name"},
        {"frames 1\n\npress no_node_has_this_name\n",
         "script:3: press: no visible node named \"no_node_has_this_name\""},
    };
    for (const auto& row : rows) {
        // A new directory for each row keeps data saved by one session out of the next.
        cli::ScratchDir dir;
        cli::Result result = runScript(dir, row.script);
        EXPECT_EQ(result.status, 2) << row.script;
        EXPECT_NE(result.err.find(row.expected), std::string::npos)
            << row.script << "\nstderr: " << result.err;
    }
}

TEST(CliScript, TheEndOfTheScriptOrQuitExitsWithZero) {
    // In the last script the line after quit is no valid command, so reading it would give status
    // 2 instead of 0.
    const char* scripts[] = {
        "",
        "# nothing but a comment\n\n   \n",
        "frames 3  # a comment after a command\nwait 0.1\ntap 360 640\n",
        "pause-request\nbackground\nbackground\nforeground\nframes 1\n",
        "quit\nthis line is never read\n",
    };
    for (const char* script : scripts) {
        cli::ScratchDir dir;
        cli::Result result = runScript(dir, script);
        EXPECT_EQ(result.status, 0) << script << "\nstderr: " << result.err;
        EXPECT_EQ(result.err.find("script:"), std::string::npos) << result.err;
    }
}

// The PNG's IHDR chunk holds its width and height, big-endian, at bytes 16 to 23.
uint32_t bigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // The cast keeps bytes above 127 from being sign-extended and overwriting the higher bits. The
    // bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

TEST(CliScript, ShotWritesADesignSizedPngRelativeToTheCurrentDirectory) {
    cli::ScratchDir dir;
    // The name holds a space, so shot must take the rest of the line and not just one word.
    cli::Result result = runScript(dir, "frames 2\nshot first frame.png\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream png(dir.file("first frame.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // The header reads below reach byte 23, so a shorter file has to stop the test here.
    ASSERT_GT(bytes.size(), 24u);
    // The signature starts with a byte that is not a letter, so the name begins at index 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndianAt(bytes, 16), 720u);
    EXPECT_EQ(bigEndianAt(bytes, 20), 1280u);

    // A folder that is not there, and a short write (every write to /dev/full fails as on
    // a full disk): status 2 and one line.
    for (const char* target : {"no/such/folder/x.png", "/dev/full"}) {
        cli::Result unwritable = runScript(dir, std::string("frames 1\nshot ") + target + "\n");
        EXPECT_EQ(unwritable.status, 2) << target;
        // The whole error output is compared, so a second message or a stray warning would fail
        // too.
        EXPECT_EQ(unwritable.err, std::string("script:2: shot: cannot write \"") + target + "\"\n")
            << target;
    }
}

TEST(CliScript, UnreadableScriptAndBadOptionsExitWithTwo) {
    cli::ScratchDir dir;
    // The options are valid here, so the message must name the file; the usage text is not asked
    // for.
    cli::Result missing = cli::run({"--headless", "--script", dir.file("missing.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;

    // Rows cover unknown options, missing or malformed values, and options that do not fit
    // together: --headless alone has nothing to run, and --script excludes --autoplay. The long
    // epoch is the largest signed 64-bit number, so it parses as an integer and must be refused
    // for its range.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"--headless"},
        {"--script", "x.txt"},
        {"--headless", "--script", "x.txt", "--autoplay", "--levels", "1"},
        {"--headless", "--autoplay"},
        {"--headless", "--autoplay", "--levels", "0"},
        {"--headless", "--autoplay", "--levels", "1", "--player", "random"},
        {"--headless", "--autoplay", "--levels", "1", "--player", "solver", "--budget-ms", "0"},
        {"--headless", "--script", "x.txt", "--player", "solver"},
        {"--budget-ms", "50"},
        {"--headless", "--script", "x.txt", "--epoch", "noon"},
        {"--headless", "--script", "x.txt", "--epoch", "9223372036854775807"},
        {"--data-dir"},
        // An empty directory must not fall back to the player's own record.
        {"--headless", "--script", "x.txt", "--data-dir", ""},
    };
    for (const auto& words : bad) {
        cli::Result result = cli::run(words);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(words);
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
    }
    cli::Result help = cli::run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless --script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--fullscreen"), std::string::npos);
    // One line, "tabbix" and the version, as help2man and packaging scripts read it.
    cli::Result version = cli::run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tabbix ", 0), 0u) << version.out;
    // The first newline must also be the last character, which rules out a second line as well as
    // a missing line end.
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    // --version must stand alone; further words make it a usage error rather than being ignored.
    EXPECT_EQ(cli::run({"--version", "store", "dump"}).status, 2);
}

}  // namespace
