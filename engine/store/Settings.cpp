#include "engine/store/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The log is folded back into the file by flush once it holds this many pages, and at
// once, whatever flush does, once it holds the larger number.
constexpr int kFlushCheckpointPages = 64;
constexpr int kForcedCheckpointPages = 1000;

constexpr int kKindInteger = 0;
constexpr int kKindString = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ivalue INTEGER,"
    " svalue TEXT)";

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

struct Settings::Impl {
    sqlite3* db = nullptr;
    int logPages = 0;  // pages in the write-ahead log after the last commit
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* selectAll = nullptr;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(selectAll);
        if (db)
            sqlite3_close(db);
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    /// SQLITE_OK, or the first error met while opening, configuring and checking the file.
    int open(const std::string& file) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        sqlite3_extended_result_codes(db, 1);
        // Until the file has passed its check, closing must leave its log where it is, so
        // that a damaged store is moved aside whole.
        setPersistentLog(true);
        // Another instance of the program may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 3000);
        if (file != ":memory:") {
            if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK)
                return rc;
        }
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK)
            return rc;
        if ((rc = quickCheck()) != SQLITE_OK)
            return rc;
        if ((rc = exec(kSchema)) != SQLITE_OK)
            return rc;
        if ((rc = exec("SELECT count(*) FROM settings")) != SQLITE_OK)
            return rc;
        setPersistentLog(false);
        // Replaces SQLite's own checkpoint after every 1000 pages with ours (see flush).
        sqlite3_wal_hook(db, &Impl::afterCommit, this);
        return prepare();
    }

    static int afterCommit(void* self, sqlite3* db, const char* name, int pages) {
        static_cast<Impl*>(self)->logPages = pages;
        if (pages >= kForcedCheckpointPages)
            static_cast<Impl*>(self)->checkpoint(db, name);
        return SQLITE_OK;
    }

    void checkpoint(sqlite3* connection, const char* name) {
        int logged = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_PASSIVE, &logged,
                                      &copied) == SQLITE_OK &&
            logged == copied) {
            logPages = 0;
        }
    }

    void setPersistentLog(bool keep) {
        int flag = keep ? 1 : 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    }

    int quickCheck() {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            rc = (text && std::string(text) == "ok") ? SQLITE_OK : SQLITE_CORRUPT;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
        return rc;
    }

    int prepare() {
        int rc = sqlite3_prepare_v2(db, "SELECT kind, ivalue, svalue FROM settings WHERE key = ?1",
                                    -1, &select, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO settings (key, kind, ivalue, svalue) "
                                "VALUES (?1, ?2, ?3, ?4) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                "ivalue = excluded.ivalue, svalue = excluded.svalue",
                                -1, &upsert, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        return sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM settings ORDER BY key",
                                  -1, &selectAll, nullptr);
    }

    static Value rowValue(sqlite3_stmt* stmt, int kindColumn) {
        if (sqlite3_column_int(stmt, kindColumn) == kKindString) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kindColumn + 2));
            int bytes = sqlite3_column_bytes(stmt, kindColumn + 2);
            return std::string(text ? text : "", text ? size_t(bytes) : 0);
        }
        return int32_t(sqlite3_column_int64(stmt, kindColumn + 1));
    }

    std::optional<Value> get(const std::string& key) {
        sqlite3_reset(select);
        sqlite3_bind_text(select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        std::optional<Value> result;
        int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            result = rowValue(select, 0);
        } else if (rc != SQLITE_DONE) {
            log("settings: cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return result;
    }

    /// Binds and runs the upsert; in autocommit mode a lone statement is one transaction,
    /// committed (and synced to the log) before step returns, or not at all.
    bool put(const std::string& key, const Value& value) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (auto number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindInteger);
            sqlite3_bind_int64(upsert, 3, *number);
            sqlite3_bind_null(upsert, 4);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kKindString);
            sqlite3_bind_null(upsert, 3);
            sqlite3_bind_text(upsert, 4, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        bool written = sqlite3_step(upsert) == SQLITE_DONE;
        if (!written)
            log("settings: cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return written;
    }

    /// All entries in one transaction. The write lock is taken up front (IMMEDIATE) so that
    /// another connection cannot make the commit fail half-way; any failure rolls back the
    /// whole batch, so the file keeps every old value.
    bool putAll(const std::vector<std::pair<std::string, Value>>& entries) {
        if (entries.empty())
            return true;
        if (entries.size() == 1)
            return put(entries[0].first, entries[0].second);
        if (exec("BEGIN IMMEDIATE") != SQLITE_OK) {
            log("settings: cannot start a write of %zu keys: %s", entries.size(),
                sqlite3_errmsg(db));
            return false;
        }
        for (const auto& [key, value] : entries) {
            if (!put(key, value)) {
                rollback(entries.size());
                return false;
            }
        }
        if (exec("COMMIT") != SQLITE_OK) {
            log("settings: cannot commit a write of %zu keys: %s", entries.size(),
                sqlite3_errmsg(db));
            rollback(entries.size());
            return false;
        }
        return true;
    }

    void rollback(size_t count) {
        // A failed COMMIT may already have ended the transaction; rolling back then is a
        // harmless error.
        if (!sqlite3_get_autocommit(db))
            exec("ROLLBACK");
        log("settings: none of the %zu keys were written", count);
    }

    std::map<std::string, Value> all() {
        std::map<std::string, Value> result;
        sqlite3_reset(selectAll);
        int rc;
        while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
            int bytes = sqlite3_column_bytes(selectAll, 0);
            result.emplace(std::string(key ? key : "", key ? size_t(bytes) : 0),
                           rowValue(selectAll, 1));
        }
        if (rc != SQLITE_DONE)
            log("settings: cannot list the keys: %s", sqlite3_errmsg(db));
        sqlite3_reset(selectAll);
        return result;
    }
};

namespace {

/// Renames the store file and its log files to the first free "<file>.damaged-N".
std::string moveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string target = file + ".damaged-" + std::to_string(n);
        if (fs::exists(target, error) || fs::exists(target + "-wal", error) ||
            fs::exists(target + "-shm", error)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error)
            return {};
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(file + suffix, ignored))
                fs::rename(file + suffix, target + suffix, ignored);
        }
        return target;
    }
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::~Settings() {
    close();
}

bool Settings::open(const std::string& directory) {
    close();
    std::error_code error;
    if (!directory.empty())
        std::filesystem::create_directories(directory, error);
    std::string file = directory.empty() ? std::string() : directory + "/settings.db";

    if (!file.empty() && !error) {
        auto impl = new Impl;
        int rc = impl->open(file);
        if (rc != SQLITE_OK && !isBusy(rc)) {
            std::string reason = sqlite3_errstr(rc);
            delete impl;
            impl = nullptr;
            if (isDamage(rc) || std::filesystem::exists(file, error)) {
                std::string aside = moveAside(file);
                if (!aside.empty()) {
                    log("settings: %s could not be read (%s); moved it to %s and started a fresh "
                        "store",
                        file.c_str(), reason.c_str(), aside.c_str());
                    impl = new Impl;
                    rc = impl->open(file);
                }
            }
        }
        if (impl && rc == SQLITE_OK) {
            m_impl = impl;
            m_path = file;
            return true;
        }
        if (impl) {
            log("settings: cannot open %s (%s); keeping settings in memory for this run",
                file.c_str(), sqlite3_errstr(rc));
            delete impl;
        } else {
            log("settings: cannot open %s; keeping settings in memory for this run", file.c_str());
        }
    } else {
        log("settings: cannot create the directory \"%s\"; keeping settings in memory for this "
            "run",
            directory.c_str());
    }
    auto memory = new Impl;
    if (memory->open(":memory:") == SQLITE_OK) {
        m_impl = memory;
    } else {
        delete memory;
    }
    m_path.clear();
    return false;
}

void Settings::close() {
    if (!m_impl)
        return;
    // Folds the log back into the file so a closed store is a single file.
    sqlite3_wal_checkpoint_v2(m_impl->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    delete m_impl;
    m_impl = nullptr;
    m_path.clear();
}

bool Settings::isOpen() const {
    return m_impl != nullptr;
}

Settings::Impl* Settings::ready() {
    if (!m_impl) {
        log("settings: used before open; keeping settings in memory for this run");
        auto memory = new Impl;
        if (memory->open(":memory:") != SQLITE_OK) {
            delete memory;
            return nullptr;
        }
        m_impl = memory;
    }
    return m_impl;
}

std::optional<Settings::Value> Settings::get(const std::string& key) {
    Impl* impl = ready();
    if (!impl)
        return std::nullopt;
    return impl->get(key);
}

int32_t Settings::getIntegerForKey(const std::string& key, int32_t defaultValue) {
    auto value = get(key);
    if (value) {
        if (auto number = std::get_if<int32_t>(&*value))
            return *number;
    }
    return defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto value = get(key);
    if (value) {
        if (auto text = std::get_if<std::string>(&*value))
            return *text;
    }
    return defaultValue;
}

void Settings::setIntegerForKey(const std::string& key, int32_t value) {
    if (Impl* impl = ready())
        impl->put(key, value);
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    if (Impl* impl = ready())
        impl->put(key, value);
}

void Settings::setValues(const std::vector<std::pair<std::string, Value>>& entries) {
    if (Impl* impl = ready())
        impl->putAll(entries);
}

void Settings::flush() {
    // Each write is durable when it returns; folding the log into the file on every flush
    // would double the cost of a write for nothing, so it waits until the log has grown.
    if (m_impl && m_impl->logPages >= kFlushCheckpointPages) {
        m_impl->checkpoint(m_impl->db, "main");
    }
}

std::map<std::string, Settings::Value> Settings::all() {
    Impl* impl = ready();
    if (!impl)
        return {};
    return impl->all();
}

std::string Settings::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/tabbix";
    }
    std::string home = homeDirectory();
    if (home.empty())
        return {};
    return home + "/.local/share/tabbix";
}

}  // namespace engine
