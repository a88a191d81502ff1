// SPDX-License-Identifier: MIT
#include "engine/store/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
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

/// A store that is sound but cannot be written now: a full disk, an I/O error, a file or
/// directory without write permission. Moving such a file aside would lose the record, and
/// writing on would risk it, so the record is kept in memory instead.
bool isUnwritable(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

/// "file:" URI of a path, every byte outside the unreserved set percent-encoded.
std::string fileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '-' || ch == '_' || ch == '~') {
            uri.push_back(char(ch));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[ch >> 4]);
            uri.push_back(kHex[ch & 15]);
        }
    }
    return uri;
}

/// The reason for a failure: the system's word (No space left on device, Permission
/// denied) where there is one, as it says more than SQLite's own.
std::string describeError(sqlite3* db, int code) {
    const int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0 && isUnwritable(code))
        return std::strerror(system);
    // A short write reaches SQLite without an errno; a full disk is what it means.
    if ((code & 0xff) == SQLITE_FULL)
        return std::strerror(ENOSPC);
    return sqlite3_errstr(code);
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
        // SQLite quietly opens a file it may not write read-only; every later write would
        // then fail, so it counts as a store that cannot be written.
        if (sqlite3_db_readonly(db, "main") == 1)
            return SQLITE_READONLY;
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

    /// Closing this connection must not write to the file: no checkpoint of the log into
    /// it, and the log stays where it is.
    void keepFileOnClose() {
        if (!db)
            return;
        setPersistentLog(true);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
    /// committed (and synced to the log) before step returns, or not at all. Returns
    /// SQLITE_OK or the error.
    int put(const std::string& key, const Value& value) {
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
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    /// All entries in one transaction, or none: any failure rolls the whole batch back, so
    /// the file keeps every old value. The write lock is taken up front (IMMEDIATE) so that
    /// no other connection can make the commit fail half-way.
    int putAll(const std::vector<std::pair<std::string, Value>>& entries) {
        if (entries.empty())
            return SQLITE_OK;
        if (entries.size() == 1)
            return put(entries[0].first, entries[0].second);
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK)
            return rc;
        for (const auto& [key, value] : entries) {
            if ((rc = put(key, value)) != SQLITE_OK)
                break;
        }
        if (rc == SQLITE_OK)
            rc = exec("COMMIT");
        // A failed statement or COMMIT may already have ended the transaction.
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
            exec("ROLLBACK");
        return rc;
    }

    /// Copies the record of a file that must not be written into this (in-memory) store:
    /// read-only first; where even that needs a write (the shared-memory file of the log on
    /// a full disk), as an unchangeable file, which reads the main file alone.
    int copyFromFile(const std::string& file) {
        int rc = SQLITE_CANTOPEN;
        for (const std::string& uri : {fileUri(file), fileUri(file) + "?immutable=1"}) {
            sqlite3* source = nullptr;
            rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
            if (rc == SQLITE_OK)
                rc = copyFrom(source);
            sqlite3_close(source);
            if (rc == SQLITE_OK)
                break;
        }
        return rc;
    }

    /// Copies every row of `source` into this (fresh, in-memory) store.
    int copyFrom(sqlite3* source) {
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
        if (!backup)
            return sqlite3_errcode(db);
        sqlite3_backup_step(backup, -1);
        int rc = sqlite3_backup_finish(backup);
        if (rc != SQLITE_OK)
            return rc;
        // The copy may have replaced the statements' table; prepare them again.
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(selectAll);
        select = upsert = selectAll = nullptr;
        if ((rc = exec(kSchema)) != SQLITE_OK)
            return rc;
        return prepare();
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
    m_memoryReason.clear();
    std::error_code error;
    if (!directory.empty())
        std::filesystem::create_directories(directory, error);
    if (directory.empty() || error) {
        log("settings: cannot create the directory \"%s\"; keeping settings in memory for this "
            "run",
            directory.c_str());
        keepInMemory(nullptr, error ? error.message() : "no directory");
        return false;
    }
    const std::string file = directory + "/settings.db";

    auto impl = std::make_unique<Impl>();
    int rc = impl->open(file);
    if (isDamage(rc)) {
        // Only a file that SQLite reads and finds to be no store, or a corrupt one, is moved
        // aside; anything else is a problem of the disk, not of the record.
        const std::string reason = sqlite3_errstr(rc);
        impl.reset();
        const std::string aside = moveAside(file);
        if (aside.empty()) {
            rc = SQLITE_CANTOPEN;
        } else {
            log("settings: %s could not be read (%s); moved it to %s and started a fresh store",
                file.c_str(), reason.c_str(), aside.c_str());
            impl = std::make_unique<Impl>();
            rc = impl->open(file);
        }
    }
    if (impl && rc == SQLITE_OK) {
        m_impl = impl.release();
        m_path = file;
        return true;
    }

    // The file stays exactly as it is; this run plays on a copy of what it holds.
    const std::string reason = impl ? describeError(impl->db, rc) : sqlite3_errstr(rc);
    if (impl)
        impl->keepFileOnClose();
    impl.reset();
    m_path = file;
    keepInMemory(nullptr, reason);
    log("settings: cannot use %s (%s); the record is kept in memory for this run and the file "
        "is left as it is",
        file.c_str(), reason.c_str());
    return false;
}

void Settings::keepInMemory(Impl* source, const std::string& reason) {
    m_memoryReason = reason;
    auto memory = std::make_unique<Impl>();
    if (memory->open(":memory:") != SQLITE_OK) {
        delete m_impl;
        m_impl = nullptr;
        return;
    }
    int rc = SQLITE_OK;
    if (source) {
        rc = memory->copyFrom(source->db);
    } else if (!m_path.empty()) {
        rc = memory->copyFromFile(m_path);
    }
    if (rc != SQLITE_OK && !(rc == SQLITE_CANTOPEN && !std::filesystem::exists(m_path)))
        log("settings: the record could not be copied into memory (%s)", sqlite3_errstr(rc));
    if (source)
        source->keepFileOnClose();
    delete m_impl;
    m_impl = memory.release();
}

void Settings::close() {
    if (!m_impl)
        return;
    // Folds the log back into the file so a closed store is a single file.
    if (m_memoryReason.empty())
        sqlite3_wal_checkpoint_v2(m_impl->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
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
    write({{key, value}});
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    write({{key, value}});
}

void Settings::setValues(const std::vector<std::pair<std::string, Value>>& entries) {
    write(entries);
}

bool Settings::write(const std::vector<std::pair<std::string, Value>>& entries) {
    Impl* impl = ready();
    if (!impl || entries.empty())
        return impl != nullptr;
    const int rc = impl->putAll(entries);
    if (rc == SQLITE_OK)
        return true;
    const std::string what = entries.size() == 1 ? "\"" + entries[0].first + "\""
                                                 : std::to_string(entries.size()) + " keys";
    if (m_memoryReason.empty() && !m_path.empty() && isUnwritable(rc)) {
        // The failed transaction has been rolled back, so the file holds the record as it
        // was; from here on the run writes to a copy, and never again to the file.
        const std::string reason = describeError(impl->db, rc);
        keepInMemory(impl, reason);
        log("settings: cannot write %s to %s (%s); the record is kept in memory for this run "
            "and the file is left as it is",
            what.c_str(), m_path.c_str(), reason.c_str());
        if (m_impl && m_impl->putAll(entries) == SQLITE_OK)
            return false;
    }
    log("settings: cannot write %s: %s", what.c_str(),
        sqlite3_errmsg(m_impl ? m_impl->db : nullptr));
    return false;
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
