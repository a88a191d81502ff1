// SPDX-License-Identifier: MIT
#pragma once
// The key-value settings store: integers and strings under text keys, kept in SQLite
// (WAL, synchronous FULL, one transaction per write or per batch of writes), so a kill at
// any instant leaves every key with its old or its new value.
//
// A file that is no store, or a corrupt one, is moved aside (to "<file>.damaged-N") and a
// fresh one started, with one log line. A sound file that cannot be used now (a full disk,
// an I/O error, no permission) is left exactly as it is: the run goes on with a copy of its
// record in memory, says so in one log line, and writes nothing more to the file. A write
// that fails that way later in a run switches to such a copy too.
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
    /// Returns true when writes reach the file; false when the record is kept in memory
    /// for this run (one log line): a copy of the file's record when the file is sound but
    /// cannot be used, else an empty record.
    /// In the browser `directory` names the record instead: empty for the player's own, any
    /// other name for a record apart from it that begins empty (engine/store/web).
    bool open(const std::string& directory);
    void close();
    bool isOpen() const;
    /// The store file whose record is loaded (also while it is kept as a copy in memory),
    /// or empty.
    const std::string& path() const { return m_path; }
    /// Why the record is kept in memory this run (for example "No space left on device"),
    /// or empty while writes reach the file.
    const std::string& memoryReason() const { return m_memoryReason; }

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
    /// Writes the entries in one transaction; false when they did not reach the file.
    bool write(const std::vector<std::pair<std::string, Value>>& entries);
    /// From now on the record lives in memory: a copy of `source` (or of the file at
    /// m_path when there is none), because of `reason`.
    void keepInMemory(Impl* source, const std::string& reason);
    Impl* m_impl = nullptr;
    std::string m_path;
    std::string m_memoryReason;
};

}  // namespace engine
