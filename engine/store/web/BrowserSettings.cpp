// SPDX-License-Identifier: MIT
// The settings store of the browser build: one localStorage item "tabbix.KEY" per key,
// holding the value as JSON text (a number or a string). localStorage is synchronous, so
// every write is stored when the call returns. A batch is first written whole as one
// journal item and then applied; a page closed half-way through leaves the journal, which
// the next start applies before anything is read, so each batch is seen all or nothing.
// When the browser refuses storage (blocked, private mode, quota full) the record stays in
// memory for the rest of the run, with one console line.
//
// A record opened under a name of its own (the page's autoplay) keeps its items apart, as
// "tabbix-NAME.KEY" with a journal of its own, and begins empty at each open: such a run
// never touches the player's record and always starts alike, as the desktop's autoplay
// does in a new data directory.

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/JsonText.h"
#include "engine/store/Settings.h"

// clang-format off
// `name` empty: the player's record; otherwise a record of that name, emptied first.
EM_JS(int, tabbix_store_open, (const char* name), {
    const own = UTF8ToString(name);
    Module.tabbixStore = own ? { prefix: "tabbix-" + own + ".", journal: "tabbix-" + own + "-journal" }
                             : { prefix: "tabbix.", journal: "tabbix-journal" };
    const store = Module.tabbixStore;
    try {
        const storage = window.localStorage;
        storage.setItem("tabbix-probe", "1");
        storage.removeItem("tabbix-probe");
        if (own) {
            const old = [];
            for (let i = 0; i < storage.length; ++i) {
                const item = storage.key(i);
                if (item !== null && (item.startsWith(store.prefix) || item === store.journal))
                    old.push(item);
            }
            for (const item of old)
                storage.removeItem(item);
        }
        const journal = storage.getItem(store.journal);
        if (journal !== null) {
            let entries = {};
            try { entries = JSON.parse(journal); } catch (e) {}
            for (const key of Object.keys(entries))
                storage.setItem(store.prefix + key, JSON.stringify(entries[key]));
            storage.removeItem(store.journal);
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

// The keys of the record, one per line (keys never hold a line break: the game's are fixed).
EM_JS(char*, tabbix_store_keys, (), {
    const keys = [];
    const prefix = Module.tabbixStore.prefix;
    try {
        const storage = window.localStorage;
        for (let i = 0; i < storage.length; ++i) {
            const name = storage.key(i);
            if (name !== null && name.startsWith(prefix) && name.indexOf("\n") < 0)
                keys.push(name.substring(prefix.length));
        }
    } catch (e) {}
    return stringToNewUTF8(keys.join("\n"));
});

// 1: an integer in *number; 2: a string in *text (malloc'd); 0: absent or not a value the
// record can hold.
EM_JS(int, tabbix_store_read, (const char* key, int* number, char** text), {
    let raw = null;
    try { raw = window.localStorage.getItem(Module.tabbixStore.prefix + UTF8ToString(key)); } catch (e) {}
    if (raw === null)
        return 0;
    let value;
    try { value = JSON.parse(raw); } catch (e) { value = undefined; }
    if (typeof value === "number" && Number.isInteger(value) && value >= -2147483648 &&
        value <= 2147483647) {
        HEAP32[number >> 2] = value;
        return 1;
    }
    if (typeof value === "string") {
        HEAPU32[text >> 2] = stringToNewUTF8(value);
        return 2;
    }
    return 0;
});

// `entries` is one JSON object of key: value. 1 when every item is stored.
EM_JS(int, tabbix_store_write, (const char* entries), {
    try {
        const text = UTF8ToString(entries);
        const values = JSON.parse(text);
        const keys = Object.keys(values);
        const storage = window.localStorage;
        const store = Module.tabbixStore;
        if (keys.length > 1)
            storage.setItem(store.journal, text);
        for (const key of keys)
            storage.setItem(store.prefix + key, JSON.stringify(values[key]));
        if (keys.length > 1)
            storage.removeItem(store.journal);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kStorageRefused = "the browser's storage is blocked or full";

}  // namespace

struct Settings::Impl {
    // Every value of the record, read once at open: the page is the store's only user, so
    // reads never need to ask the browser again.
    std::map<std::string, Value> values;
    bool persistent = false;

    void load() {
        char* keys = tabbix_store_keys();
        std::string list = keys ? keys : "";
        std::free(keys);
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find('\n', start);
            if (end == std::string::npos)
                end = list.size();
            std::string key = list.substr(start, end - start);
            start = end + 1;
            int number = 0;
            char* text = nullptr;
            int kind = tabbix_store_read(key.c_str(), &number, &text);
            if (kind == 1) {
                values[key] = int32_t(number);
            } else if (kind == 2) {
                values[key] = std::string(text);
            } else {
                log("settings: the stored value of \"%s\" is neither a number nor a string; "
                    "ignoring it",
                    key.c_str());
            }
            std::free(text);
        }
    }

    /// False when this write found the storage refused (from now on the record is kept in
    /// memory only).
    bool write(const std::map<std::string, Value>& entries) {
        for (const auto& [key, value] : entries)
            values[key] = value;
        if (persistent && !tabbix_store_write(jsonObject(entries).c_str())) {
            persistent = false;
            log("settings: the browser refused to store the record (storage blocked or "
                "full); keeping settings in memory for this run");
            return false;
        }
        return true;
    }
};

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::~Settings() {
    close();
}

bool Settings::open(const std::string& name) {
    close();
    m_impl = new Impl;
    m_impl->persistent = tabbix_store_open(name.c_str()) != 0;
    if (!m_impl->persistent) {
        log("settings: the browser's storage is unavailable; keeping settings in memory for "
            "this run");
        m_path.clear();
        m_memoryReason = kStorageRefused;
        return false;
    }
    m_impl->load();
    m_path = "localStorage";
    return true;
}

void Settings::close() {
    delete m_impl;
    m_impl = nullptr;
    m_path.clear();
    m_memoryReason.clear();
}

bool Settings::isOpen() const {
    return m_impl != nullptr;
}

Settings::Impl* Settings::ready() {
    if (!m_impl) {
        log("settings: used before open; keeping settings in memory for this run");
        m_impl = new Impl;
    }
    return m_impl;
}

std::optional<Settings::Value> Settings::get(const std::string& key) {
    Impl* impl = ready();
    auto found = impl->values.find(key);
    if (found == impl->values.end())
        return std::nullopt;
    return found->second;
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

bool Settings::write(const std::vector<std::pair<std::string, Value>>& entries) {
    std::map<std::string, Value> batch;
    for (const auto& [key, value] : entries)
        batch[key] = value;  // the last of a key twice wins, as in a transaction
    if (batch.empty())
        return true;
    Impl* impl = ready();
    const bool wasPersistent = impl->persistent;
    if (!impl->write(batch)) {
        m_memoryReason = kStorageRefused;
        return false;
    }
    return wasPersistent;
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

void Settings::flush() {
    // Every write is already in localStorage.
}

std::map<std::string, Settings::Value> Settings::all() {
    return ready()->values;
}

std::string Settings::defaultDirectory() {
    return {};
}

}  // namespace engine
