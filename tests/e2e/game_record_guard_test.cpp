// SPDX-License-Identifier: MIT
// The record against the world around it: a second game on the same data directory is
// refused while the first runs (and allowed once it has exited or been killed), and a full
// disk leaves the stored file exactly as it was while the game plays on a copy.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "game_session.h"

namespace {

namespace fs = std::filesystem;
using game::RanClean;
using game::Session;

const char* const kInUse = "is in use by a running game";

cli::Result Store(const Session& session, std::vector<std::string> words) {
    words.insert(words.begin(), "store");
    words.insert(words.end(), {"--data-dir", session.dataDir()});
    return cli::run(words);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The digest of every file of the record in a directory. SQLite's shared-memory index and
/// an empty log are no part of the record: they hold nothing the file does not.
std::map<std::string, std::string> RecordFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = Bytes(entry.path().string());
        if (name == "filler" || name == "settings.db-shm" ||
            (name == "settings.db-wal" && bytes.empty()))
            continue;
        files[name] = game::Md5Hex(bytes);
    }
    return files;
}

int CountContaining(const std::string& text, const std::string& part) {
    int count = 0;
    for (const std::string& line : game::LinesOf(text))
        count += line.find(part) != std::string::npos;
    return count;
}

TEST(RecordGuard, ASecondGameIsRefusedWhileTheFirstRunsAndAllowedAfterItIsKilled) {
    Session session;
    session.setInt("cur_money", 101);
    // Headless frames are fast; this many outlast the test by far.
    std::ofstream(session.file("long.txt"))
        << "wait 0.5\npress btn_startgame\nframes 1000000000000\n";
    pid_t first = cli::start({"--headless", "--script", session.file("long.txt"), "--epoch",
                              std::to_string(game::kEpoch), "--data-dir", session.dataDir()});
    ASSERT_GT(first, 0);
    // The first game holds the directory once `store set` is refused.
    cli::Result set;
    for (int tries = 0; tries < 200; ++tries) {
        set = Store(session, {"set", "--int", "probe", "1"});
        if (set.status == 4)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(set.status, 4) << set.err;
    EXPECT_NE(set.err.find(kInUse), std::string::npos) << set.err;

    cli::Result second = session.play("wait 0.5\npress btn_startgame\nwait 1\n");
    EXPECT_EQ(second.status, 4);
    EXPECT_NE(second.err.find(kInUse), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(session.dataDir()), std::string::npos) << second.err;
    // Reading needs no lock.
    cli::Result get = Store(session, {"get", "cur_money"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "101\n");
    EXPECT_EQ(Store(session, {"dump"}).status, 0);

    // A kill leaves no lock behind.
    kill(first, SIGKILL);
    cli::wait(first);
    cli::Result after = session.play("wait 0.5\npress btn_startgame\nwait 1\n");
    EXPECT_TRUE(RanClean(after));
    EXPECT_EQ(after.status, 0) << after.err;
    // Nor does a game that ended.
    EXPECT_EQ(session.play("wait 0.5\n").status, 0);
    EXPECT_EQ(Store(session, {"set", "--int", "probe", "2"}).status, 0);
    EXPECT_EQ(session.intOr("probe", 0), 2);
}

/// A 512 KiB tmpfs on a directory, unmounted at the end of the scope.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir) : m_dir(dir) {
        fs::create_directories(dir);
        m_mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    /// Writes zeros until the disk is full.
    void fill() const {
        std::ofstream filler(m_dir + "/filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    void empty() const { fs::remove(m_dir + "/filler"); }

private:
    std::string m_dir;
    bool m_mounted = false;
};

TEST(RecordGuard, AFullDiskLeavesTheFileUntouchedAndTheGamePlaysOnACopy) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk test is skipped";
    Session session;
    SmallDisk disk(session.dataDir());
    if (!disk.mounted())
        GTEST_SKIP() << "tmpfs cannot be mounted here; the full-disk test is skipped";
    session.setInt("cur_money", 101);
    session.setInt("hammer_count", 3);
    session.setString("user_id", "cat-7");
    disk.fill();
    const auto before = RecordFiles(session.dataDir());
    ASSERT_EQ(before.count("settings.db"), 1u);

    cli::Result set = Store(session, {"set", "--int", "cur_money", "5"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("No space left on device"), std::string::npos) << set.err;

    // A whole level's worth of writes (start, a tool, the pause save), said once.
    cli::Result played = session.play(
        "wait 0.5\nshot full.png\npress btn_startgame\nwait 8\npress btn_pause\nwait 0.5\n");
    ASSERT_TRUE(RanClean(played));
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(CountContaining(played.err, "settings:"), 1) << played.err;
    EXPECT_EQ(CountContaining(played.err, "kept in memory for this run"), 1) << played.err;

    const auto after = RecordFiles(session.dataDir());
    EXPECT_EQ(after, before);
    for (const auto& [name, bytes] : after)
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;

    // With room again, everything the record held is still there, and writes reach it.
    disk.empty();
    cli::Result roomy = session.play("wait 0.5\nshot roomy.png\n");
    EXPECT_EQ(CountContaining(roomy.err, "settings:"), 0) << roomy.err;
    EXPECT_EQ(session.intOr("cur_money", 0), 101);
    EXPECT_EQ(session.intOr("hammer_count", 0), 3);
    EXPECT_EQ(session.text("user_id"), "cat-7");
    EXPECT_EQ(Store(session, {"set", "--int", "cur_money", "5"}).status, 0);

    // The menu said so on the full disk only: a line of text at its foot.
    game::Shot full(session.file("full.png")), roomyShot(session.file("roomy.png"));
    ASSERT_TRUE(full.loaded() && roomyShot.loaded());
    EXPECT_GT(full.differingPixels(roomyShot, 0, 1240, 720, 40), 500);
    EXPECT_EQ(full.differingPixels(roomyShot, 0, 0, 720, 1100), 0);
}

}  // namespace
