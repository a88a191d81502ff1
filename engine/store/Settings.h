#pragma once
// The key-value settings store: integers and strings under text keys, kept in SQLite
// (WAL, synchronous FULL, one transaction per write or per batch of writes), so a kill at any
// instant leaves every key with its old or its new value. A store file that cannot be opened or
// read is moved aside (to "<file>.damaged-N") and a fresh one started, with one log line.
//
// Location: "<dir>/settings.db" with dir = --data-dir, else $XDG_DATA_HOME/tabbix, else
// ~/.local/share/tabbix.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Settings {
public:
    using Value = std::variant<int32_t, std::string>;

    static Settings& instance();
    /// Opens (or creates) the store in `directory`, creating the directory when needed.
    /// Returns false only when no store could be made at all; the store then lives in
    /// memory for this run (one log line).
    bool open(const std::string& directory);
    void close();
    bool isOpen() const;
    const std::string& path() const { return m_path; }

    int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    /// Each write is one committed transaction before it returns.
    void setIntegerForKey(const std::string& key, int32_t value);
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes every entry in one committed transaction before it returns: after a kill at any
    /// instant, either all of them or none are stored.
    void setValues(const std::vector<std::pair<std::string, Value>>& entries);
    /// Every write is already durable; flush folds the write-ahead log back into the file
    /// once the log has grown past a few pages.
    void flush();
    /// The stored value of a key, or nothing.
    std::optional<Value> get(const std::string& key);
    /// Every stored key, sorted.
    std::map<std::string, Value> all();

    /// The default directory: $XDG_DATA_HOME/tabbix or ~/.local/share/tabbix.
    static std::string defaultDirectory();

    ~Settings();

private:
    Settings() = default;
    struct Impl;
    /// The open store; before `open` an in-memory one (with one log line).
    Impl* ready();
    Impl* m_impl = nullptr;
    std::string m_path;
};

}  // namespace engine
