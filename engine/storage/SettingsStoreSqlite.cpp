// The desktop's keeping of SettingsStore: an SQLite database in WAL mode with full sync.
// The browser build keeps the values in the page's local storage (storage/web/).
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool isCorruptionCode(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

SettingsStore::~SettingsStore() {
    flush();
    closeDatabase();
    _dirty.clear();
}

void SettingsStore::open(const std::string& path) {
    _path = path;
    _values.clear();
    _dirty.clear();
    std::string error;
    if (openDatabase(path, error)) return;
    bool corrupt = isCorruptionCode(_db ? sqlite3_errcode(_db) : SQLITE_OK) || error.rfind("check:", 0) == 0;
    closeDatabase();
    _values.clear();
    if (corrupt && fileExists(path)) {
        moveAside(path, error);
        if (openDatabase(path, error)) return;
        closeDatabase();
        _values.clear();
    }
    // Without a usable file the game still runs; its settings just do not outlive the run.
    log("SettingsStore: cannot open %s (%s); settings are kept in memory only", path.c_str(), error.c_str());
    if (!openDatabase(":memory:", error)) {
        closeDatabase();
        log("SettingsStore: no in-memory database either (%s)", error.c_str());
    }
}

bool SettingsStore::openDatabase(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(_db, 0);
    // WAL with synchronous=FULL: a commit returns only once it is in the log on disk, so a
    // flushed value survives a kill -9 and a power cut; an interrupted commit is rolled back
    // on the next open, never half applied.
    const char* setup =
        "PRAGMA busy_timeout=2000;"
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;";
    char* message = nullptr;
    if (sqlite3_exec(_db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        return false;
    }

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    std::string verdict;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(_db);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        error = "check: " + verdict;
        return false;
    }

    const char* schema =
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL,"   // 1: bool, 0: integer
        " value INTEGER NOT NULL)";
    if (sqlite3_exec(_db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        return false;
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key || sqlite3_column_type(select, 2) != SQLITE_INTEGER) continue;
        Value v;
        v.isBool = sqlite3_column_int(select, 1) == 1;
        v.number = sqlite3_column_int64(select, 2);
        _values[std::string(reinterpret_cast<const char*>(key), sqlite3_column_bytes(select, 0))] = v;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return false;
    }

    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &_upsert, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

void SettingsStore::closeDatabase() {
    if (_upsert) sqlite3_finalize(_upsert);
    _upsert = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SettingsStore::moveAside(const std::string& path, const std::string& reason) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 2; fileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("SettingsStore: the settings database %s is corrupt (%s) and cannot be moved aside", path.c_str(),
            reason.c_str());
        return;
    }
    // The log belongs to the broken file; left in place, SQLite would replay it into the new one.
    std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    log("SettingsStore: the settings database %s is corrupt (%s); moved it to %s and starting from defaults",
        path.c_str(), reason.c_str(), aside.c_str());
}

bool SettingsStore::flush() {
    std::set<std::string>& dirty = _dirty;
    if (dirty.empty()) return true;
    if (!_db || !_upsert) return false;
    // One transaction for every pending set: after a crash either all of them are there or
    // none, and the keys stay pending when the commit fails, so the next flush retries them.
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
        const Value& v = _values[*it];
        sqlite3_bind_text(_upsert, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(_upsert, 2, v.isBool ? 1 : 0);
        sqlite3_bind_int64(_upsert, 3, v.number);
        ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
    }
    ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        log("SettingsStore: cannot save settings to %s: %s", _path.c_str(), sqlite3_errmsg(_db));
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    dirty.clear();
    return true;
}

}  // namespace engine
