// SPDX-License-Identifier: MIT
// The settings store in process: damaged files are moved aside with their log files, and
// a store that cannot live on disk lives in memory, each with one log line.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/DirectoryLock.h"
#include "engine/store/Settings.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own scratch directory and collects log lines in m_log, so a test can count
// exactly what the store reported. The store itself is one shared instance, so it has to be closed
// between tests.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tabbix-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_previous = engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // The order matters: closing may still log and touch files, so it comes before the sink is
        // put back and the directory removed. The sink captures this and must not outlive the
        // fixture.
        engine::Settings::instance().close();
        engine::setLogSink(m_previous);
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(m_dir + "/" + name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string m_dir;
    std::vector<std::string> m_log;
    engine::LogSink m_previous;
};

TEST_F(SettingsTest, DamagedFilesAreMovedAsideUnderTheNextFreeNumber) {
    auto& settings = engine::Settings::instance();
    // The second round damages the store again while the first round's files still lie there, so
    // the name must move on from damaged-1 to damaged-2.
    for (int round = 1; round <= 2; ++round) {
        // A page of 0xA5 bytes lacks the header every SQLite database starts with.
        write("settings.db", std::string(4096, char(0xA5)));
        write("settings.db-wal", "not a log either");
        m_log.clear();
        ASSERT_TRUE(settings.open(m_dir));
        ASSERT_EQ(m_log.size(), 1u);
        std::string aside = "settings.db.damaged-" + std::to_string(round);
        EXPECT_NE(m_log[0].find(aside), std::string::npos) << m_log[0];
        EXPECT_TRUE(fs::exists(m_dir + "/" + aside));
        EXPECT_TRUE(fs::exists(m_dir + "/" + aside + "-wal"));

        settings.setIntegerForKey("coins", 7 * round);
        settings.setStringForKey("name", "cat");
        // Closing and opening again makes the reads below come from the new file on disk.
        settings.close();
        ASSERT_TRUE(settings.open(m_dir));
        EXPECT_EQ(settings.getIntegerForKey("coins"), 7 * round);
        EXPECT_EQ(settings.getStringForKey("name"), "cat");
        // A value of the other kind reads as the default.
        EXPECT_EQ(settings.getIntegerForKey("name", -1), -1);
        EXPECT_EQ(settings.getStringForKey("coins", "none"), "none");
        settings.close();
        // Still the one line from the first open: reopening the fresh file reports nothing.
        EXPECT_EQ(m_log.size(), 1u);
    }
}

TEST_F(SettingsTest, ABatchWriteStoresEveryEntryAndTheLastOfARepeatedKeyWins) {
    auto& settings = engine::Settings::instance();
    ASSERT_TRUE(settings.open(m_dir));
    settings.setIntegerForKey("level", 3);
    // Five entries for three keys: level goes from the stored 3 to 4 and then to a string, and
    // score ends at 250, not -1.
    settings.setValues({{"level", int32_t(4)},
                        {"board", std::string("0123")},
                        {"score", int32_t(-1)},
                        {"score", int32_t(250)},
                        {"level", std::string("kind changes too")}});
    // An empty batch must leave the stored entries alone.
    settings.setValues({});
    settings.close();
    ASSERT_TRUE(settings.open(m_dir));
    auto stored = settings.all();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(settings.getStringForKey("level"), "kind changes too");
    EXPECT_EQ(settings.getStringForKey("board"), "0123");
    EXPECT_EQ(settings.getIntegerForKey("score"), 250);
    // The message is evaluated only when the check fails, so m_log[0] is not read from an empty
    // log.
    EXPECT_TRUE(m_log.empty()) << m_log[0];
}

TEST_F(SettingsTest, AStoreThatCannotLiveOnDiskLivesInMemory) {
    write("a-file", "x");
    auto& settings = engine::Settings::instance();
    // A directory cannot be made below a regular file. open returns false, yet the store is open
    // and usable.
    EXPECT_FALSE(settings.open(m_dir + "/a-file/below"));
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_TRUE(settings.isOpen());
    settings.setIntegerForKey("coins", 3);
    EXPECT_EQ(settings.getIntegerForKey("coins"), 3);
    EXPECT_EQ(settings.all().size(), 1u);
    settings.setValues({{"coins", int32_t(4)}, {"tools", int32_t(2)}});
    EXPECT_EQ(settings.getIntegerForKey("coins"), 4);
    EXPECT_EQ(settings.all().size(), 2u);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(SettingsTest, AWriteThatFailsOnAFullDiskLeavesTheFileAndGoesOnInMemory) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk test is skipped";
    const std::string disk = m_dir + "/disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here; the full-disk test is skipped";
    // Unmounts on every way out of the test, before TearDown deletes the directory. MNT_DETACH
    // works even if a failed assertion leaves the store's files open.
    struct Unmount {
        std::string dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{disk};

    auto& settings = engine::Settings::instance();
    ASSERT_TRUE(settings.open(disk));
    settings.setValues({{"cur_money", int32_t(101)}, {"user_id", std::string("cat-7")}});
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, '\0');
        // Flushing each block makes the full disk show up at once as a failed stream, which ends
        // the loop.
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    const std::string file = read("disk/settings.db");
    m_log.clear();
    const std::string big(64 * 1024, 'x');
    // The 64 KB value cannot fit, and the small cur_money entry must fail on disk along with it:
    // the reopened store below still reads 101, not 5.
    settings.setValues({{"cur_money", int32_t(5)}, {"save_cur_stars", big}});
    settings.setIntegerForKey("hammer_count", 2);
    EXPECT_EQ(settings.memoryReason(), "No space left on device");
    // One line covers both writes, since the second goes straight to memory.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("kept in memory"), std::string::npos) << m_log[0];
    // The run goes on with everything: the old record and the writes since.
    EXPECT_EQ(settings.getStringForKey("user_id"), "cat-7");
    EXPECT_EQ(settings.getIntegerForKey("cur_money"), 5);
    EXPECT_EQ(settings.getStringForKey("save_cur_stars"), big);
    EXPECT_EQ(settings.getIntegerForKey("hammer_count"), 2);
    settings.close();
    // The failed transaction may have left frames past the log's last commit, which
    // SQLite ignores; the file itself is as it was.
    EXPECT_TRUE(read("disk/settings.db") == file);

    // Once there is room again, the file holds the record as it was before the disk filled.
    fs::remove(disk + "/filler");
    // Opening again drops what was held only in memory and clears the reason for it.
    ASSERT_TRUE(settings.open(disk));
    EXPECT_EQ(settings.getIntegerForKey("cur_money"), 101);
    EXPECT_EQ(settings.getStringForKey("save_cur_stars", "none"), "none");
    EXPECT_TRUE(settings.memoryReason().empty());
}

// Two lock objects in the same process must exclude each other too, and acquiring creates a
// missing directory.
TEST_F(SettingsTest, ADirectoryIsHeldByOneLockAtATimeUntilReleased) {
    using Result = engine::DirectoryLock::Result;
    engine::DirectoryLock first, second;
    EXPECT_EQ(first.acquire(m_dir + "/data"), Result::Held);
    EXPECT_TRUE(fs::is_directory(m_dir + "/data"));
    EXPECT_EQ(second.acquire(m_dir + "/data"), Result::InUse);
    EXPECT_EQ(second.acquire(m_dir + "/data", 60), Result::InUse);
    first.release();
    EXPECT_EQ(second.acquire(m_dir + "/data"), Result::Held);
    // Taking the lock leaves no file behind.
    EXPECT_TRUE(fs::is_empty(m_dir + "/data"));
    write("a-file", "x");
    // first is free again after its release, so the refusal comes from the path being a regular
    // file, and it is told apart from InUse.
    EXPECT_EQ(first.acquire(m_dir + "/a-file"), Result::Unavailable);
}

}  // namespace
