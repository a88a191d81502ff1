// SPDX-License-Identifier: MIT
// runStoreCommand: `tabbix store dump | get KEY | set --int KEY N | set --string KEY TEXT`.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/JsonText.h"
#include "engine/platform/Runner.h"
#include "engine/store/DirectoryLock.h"
#include "engine/store/Settings.h"

namespace engine {

namespace {

constexpr int kUsageError = 2;

int usageError(const char* message) {
    std::fprintf(stderr,
                 "tabbix store: %s\n"
                 "usage: tabbix store dump | get KEY | set --int KEY N | set --string KEY TEXT"
                 " [--data-dir DIR]\n",
                 message);
    return kUsageError;
}

bool parseInt32(const std::string& text, int32_t& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = int32_t(value);
    return true;
}

void printLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

constexpr int kStoreUnavailable = 1;
constexpr int kStoreInUse = 4;
// Another `store set` lets go within a moment; a running game does not.
constexpr int kLockWaitMilliseconds = 1000;

/// The store for the length of one command.
class OpenStore {
public:
    explicit OpenStore(const std::string& directory) {
        const bool onDisk = Settings::instance().open(directory);
        m_readable = onDisk || !Settings::instance().path().empty();
        if (!m_readable)
            std::fprintf(stderr, "tabbix store: the store cannot be opened\n");
    }
    ~OpenStore() { Settings::instance().close(); }
    /// False when there is no record to read: not even a copy of the file could be made.
    bool readable() const { return m_readable; }
    /// Why writes cannot reach the file, or empty.
    std::string unwritableReason() const {
        if (!m_readable)
            return "the store cannot be opened";
        return Settings::instance().memoryReason();
    }
    Settings* operator->() const { return &Settings::instance(); }

private:
    bool m_readable = false;
};

int storeInUse(const std::string& directory) {
    std::fprintf(stderr, "tabbix store: the record in \"%s\" is in use by a running game\n",
                 directory.c_str());
    return kStoreInUse;
}

int cannotWrite(const std::string& reason) {
    std::fprintf(stderr, "tabbix store: cannot write: %s\n", reason.c_str());
    return kStoreUnavailable;
}

/// Writes one key as a running game would: holding the directory, and only into the file.
int setKey(const std::string& directory, const std::string& key, const Settings::Value& value) {
    DirectoryLock lock;
    if (lock.acquire(directory, kLockWaitMilliseconds) == DirectoryLock::Result::InUse)
        return storeInUse(directory);
    OpenStore store(directory);
    if (std::string reason = store.unwritableReason(); !reason.empty())
        return cannotWrite(reason);
    store->setValues({{key, value}});
    store->flush();
    // A write that failed switched the store to memory and says why.
    if (std::string reason = store.unwritableReason(); !reason.empty())
        return cannotWrite(reason);
    return 0;
}

}  // namespace

int runStoreCommand(const std::vector<std::string>& args, const std::string& dataDir) {
    const std::string directory = dataDir.empty() ? Settings::defaultDirectory() : dataDir;
    if (args.empty())
        return usageError("missing command");
    const std::string& command = args[0];

    if (command == "dump") {
        if (args.size() != 1)
            return usageError("dump takes no argument");
        // Reading needs no lock: the store's own transactions keep a running game's writes
        // whole.
        OpenStore store(directory);
        if (!store.readable())
            return kStoreUnavailable;
        printLine(jsonObject(store->all()));
        return 0;
    }
    if (command == "get") {
        if (args.size() != 2)
            return usageError("get expects one KEY");
        OpenStore store(directory);
        if (!store.readable())
            return kStoreUnavailable;
        auto value = store->get(args[1]);
        printLine(value ? jsonValue(*value) : "null");
        return 0;
    }
    if (command == "set") {
        if (args.size() != 4)
            return usageError("set expects --int KEY N or --string KEY TEXT");
        const std::string& kind = args[1];
        const std::string& key = args[2];
        if (kind == "--int") {
            int32_t number = 0;
            if (!parseInt32(args[3], number)) {
                return usageError("--int expects a whole number from -2147483648 to 2147483647");
            }
            return setKey(directory, key, number);
        }
        if (kind == "--string")
            return setKey(directory, key, args[3]);
        return usageError("set expects --int or --string");
    }
    return usageError("unknown command");
}

}  // namespace engine
