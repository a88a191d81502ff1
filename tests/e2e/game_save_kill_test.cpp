// SPDX-License-Identifier: MIT
// A save killed at every disk sync: whichever sync the kill lands on, the record holds the
// old save or the new one, whole (its digest matches its board, level, score and queue),
// and the menu's continue resumes it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "Autoplay/Autoplay.h"
#include "game_session.h"

namespace {

namespace fs = std::filesystem;
using game::RanClean;
using game::Session;

struct Save {
    std::string board, list, digest;
    int level = 0, score = 0;
    bool operator==(const Save& other) const {
        return std::tie(board, list, digest, level, score) ==
               std::tie(other.board, other.list, other.digest, other.level, other.score);
    }
};

Save SaveOf(const Session& session) {
    const Json::Value all = session.dump();
    return {all["save_cur_stars"].asString(), all["save_list_rec"].asString(),
            all["save_cur_stars_enc"].asString(), all["pause_lv"].asInt(),
            all["pause_score"].asInt()};
}

bool Whole(const Save& save) {
    return save.digest == game::Md5Hex(save.board + std::to_string(save.level) +
                                       std::to_string(save.score) + save.list);
}

bool HaveStrace() {
    return cli::runProgram("strace", {"-V"}).status == 0;
}

/// Runs a session script under strace, killed at its `sync`-th disk sync. The leak check
/// at exit traces the process itself, which cannot be done while strace does.
cli::Result RunKilledAtSync(const Session& session, const std::string& script, int sync) {
    return cli::runProgram(
        "env", {"ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-o", "/dev/null", "-e",
                "trace=fdatasync,fsync", "-e",
                "inject=fdatasync,fsync:signal=SIGKILL:when=" + std::to_string(sync), cli::binary(),
                "--headless", "--script", script, "--epoch", std::to_string(game::kEpoch),
                "--data-dir", session.dataDir()});
}

void CopyDir(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

TEST(GameSaveKill, AKillAtEachDiskSyncOfASaveLeavesTheOldOrTheNewSaveWhole) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it); skipped";
    Session session;
    ASSERT_TRUE(RanClean(
        session.play("wait 0.5\npress btn_startgame\nwait 8\npress btn_pause\nwait 0.5\n")));
    const Save old = SaveOf(session);
    ASSERT_EQ(old.board.size(), 100u);
    ASSERT_TRUE(Whole(old));
    const std::string kept = session.file("kept");
    CopyDir(session.dataDir(), kept);

    // The next save differs in every key: a group is tapped and the level left before it
    // has popped, so the queue, the score and the digest all change.
    int colors[10][10];
    game::BoardFromText(old.board, colors);
    const AutoplayChoice group = PickLargestGroup(colors);
    ASSERT_GE(group.size, 2);
    const std::string script = session.file("resave.txt");
    std::ofstream(script) << "wait 0.5\npress btn_continue\nwait 0.5\n"
                          << game::TapCell(group.row, group.col) << "press btn_pause\nwait 0.5\n";

    std::vector<Save> seen;
    bool finished = false;
    for (int sync = 1; sync <= 100 && !finished; ++sync) {
        CopyDir(kept, session.dataDir());
        cli::Result run = RunKilledAtSync(session, script, sync);
        finished = run.status == 0;
        const Save now = SaveOf(session);
        EXPECT_TRUE(Whole(now)) << "killed at sync " << sync << ": " << now.board << " "
                                << now.level << " " << now.score << " " << now.list;
        seen.push_back(now);
    }
    ASSERT_TRUE(finished) << "the session never got past its syncs";
    const Save fresh = seen.back();
    ASSERT_FALSE(fresh == old);
    EXPECT_NE(fresh.list, old.list);
    EXPECT_NE(fresh.score, old.score);
    int olds = 0, news = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i] == old || seen[i] == fresh) << "killed at sync " << i + 1;
        olds += seen[i] == old;
        news += seen[i] == fresh;
    }
    // Kills landed both before and after the save's commit.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 1);

    // A save left by a kill resumes: its queued tiles pop.
    CopyDir(kept, session.dataDir());
    RunKilledAtSync(session, script, olds + 1);
    ASSERT_TRUE(SaveOf(session) == fresh);
    cli::Result resumed = session.play("wait 0.5\npress btn_continue\nwait 3\n");
    ASSERT_TRUE(RanClean(resumed));
    int pops = 0;
    for (const std::string& line : game::LinesOf(resumed.err))
        pops += line.rfind("sound sounds/audio/Eliminate", 0) == 0;
    EXPECT_EQ(pops, group.size) << resumed.err;
}

}  // namespace
