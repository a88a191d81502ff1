// runStoreCommand: `tabbix store dump | get KEY | set --int KEY N | set --string KEY TEXT`.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/JsonText.h"
#include "engine/platform/Runner.h"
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

/// The store on disk for the length of one command.
class OpenStore {
public:
    explicit OpenStore(const std::string& dataDir) {
        m_open =
            Settings::instance().open(dataDir.empty() ? Settings::defaultDirectory() : dataDir);
        if (!m_open)
            std::fprintf(stderr, "tabbix store: the store cannot be opened\n");
    }
    ~OpenStore() { Settings::instance().close(); }
    /// False when only an in-memory store could be made: nothing to read, nowhere to write.
    explicit operator bool() const { return m_open; }
    Settings* operator->() const { return &Settings::instance(); }

private:
    bool m_open = false;
};

constexpr int kStoreUnavailable = 1;

}  // namespace

int runStoreCommand(const std::vector<std::string>& args, const std::string& dataDir) {
    if (args.empty())
        return usageError("missing command");
    const std::string& command = args[0];

    if (command == "dump") {
        if (args.size() != 1)
            return usageError("dump takes no argument");
        OpenStore store(dataDir);
        if (!store)
            return kStoreUnavailable;
        printLine(jsonObject(store->all()));
        return 0;
    }
    if (command == "get") {
        if (args.size() != 2)
            return usageError("get expects one KEY");
        OpenStore store(dataDir);
        if (!store)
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
            OpenStore store(dataDir);
            if (!store)
                return kStoreUnavailable;
            store->setIntegerForKey(key, number);
            store->flush();
            return 0;
        }
        if (kind == "--string") {
            OpenStore store(dataDir);
            if (!store)
                return kStoreUnavailable;
            store->setStringForKey(key, args[3]);
            store->flush();
            return 0;
        }
        return usageError("set expects --int or --string");
    }
    return usageError("unknown command");
}

}  // namespace engine
