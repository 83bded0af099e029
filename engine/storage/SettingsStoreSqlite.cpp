// The desktop's keeping of SettingsStore: an SQLite database in WAL mode with full sync.
// The browser build keeps the values in the page's local storage (storage/web/).
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool isCorruptionCode(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// SQLite skips a write-ahead log whose header it cannot accept without a word, losing whatever
// the log held. Checks the header as SQLite's file format describes it (magic, version, page
// size, checksum over the first 24 bytes); empty text when the log is absent, empty or sound.
std::string walHeaderFault(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return std::string();
    unsigned char header[32];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    std::streamsize got = in.gcount();
    if (got == 0) return std::string();
    if (got < static_cast<std::streamsize>(sizeof header)) return "the log is shorter than its header";
    uint32_t magic = bigEndian32(header);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "the log has no log header";
    if (bigEndian32(header + 4) != 3007000) return "unknown log version";
    uint32_t pageSize = bigEndian32(header + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return "bad page size in the log";
    // The checksum adds the header's 32-bit words in pairs, little-endian for the magic ending
    // in 2 and big-endian for the one ending in 3.
    bool bigEndianWords = (magic & 1) != 0;
    uint32_t s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        const unsigned char* w = header + i;
        uint32_t a = bigEndianWords ? bigEndian32(w) : (uint32_t(w[3]) << 24 | uint32_t(w[2]) << 16 | uint32_t(w[1]) << 8 | w[0]);
        uint32_t b = bigEndianWords ? bigEndian32(w + 4)
                                    : (uint32_t(w[7]) << 24 | uint32_t(w[6]) << 16 | uint32_t(w[5]) << 8 | w[4]);
        s1 += a + s2;
        s2 += b + s1;
    }
    if (s1 != bigEndian32(header + 24) || s2 != bigEndian32(header + 28)) return "bad log header checksum";
    return std::string();
}

std::string timeStamp() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return stamp;
}

// path + ".corrupt-DATE-TIME", with a number added when that name is taken.
std::string asideName(const std::string& path) {
    std::string stamp = timeStamp();
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 2; fileExists(aside) || fileExists(aside + "-wal"); ++n)
        aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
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
    _memoryOnly = false;
    setAsideDamagedLog(path);
    std::string error;
    if (openDatabase(path, Access::Shared, error)) return;
    bool corrupt = isCorruptionCode(_db ? sqlite3_errcode(_db) : SQLITE_OK) || error.rfind("check:", 0) == 0;
    closeDatabase();
    if (corrupt && fileExists(path)) {
        moveAside(path, error);
        if (openDatabase(path, Access::Shared, error)) return;
        closeDatabase();
    } else if (fileExists(path) && openWithoutSharing(path, error)) {
        return;
    }
    // Without a usable file the game still runs; its settings just do not outlive the run.
    log("SettingsStore: cannot open %s (%s); settings are kept in memory only", path.c_str(), error.c_str());
    _memoryOnly = true;
    std::string memoryError;
    if (!openDatabase(":memory:", Access::Shared, memoryError)) {
        closeDatabase();
        log("SettingsStore: no in-memory database either (%s)", memoryError.c_str());
    }
}

bool SettingsStore::openWithoutSharing(const std::string& path, const std::string& sharedError) {
    // A full disk or a read-only folder keeps SQLite from making its -shm file; the saved
    // values can still be read with the index in private memory, and written where the disk
    // allows it.
    std::string error;
    if (openDatabase(path, Access::Private, error)) {
        log("SettingsStore: cannot open %s as usual (%s); read the saved settings without shared memory, "
            "changes may not be saved",
            path.c_str(), sharedError.c_str());
        return true;
    }
    closeDatabase();
    if (openDatabase(path, Access::ReadOnly, error)) {
        log("SettingsStore: cannot open %s for writing (%s); read the saved settings, changes will not be saved",
            path.c_str(), sharedError.c_str());
        return true;
    }
    closeDatabase();
    // On a read-only file system SQLite cannot even read a WAL database, since it would need a
    // -shm file beside it. Every flush checkpoints into the main file, so that file alone holds
    // what was saved: read it as a file nothing can change.
    if (openDatabase(path, Access::Frozen, error)) {
        log("SettingsStore: %s is on a folder that cannot be written (%s); read the saved settings, changes will "
            "not be saved",
            path.c_str(), sharedError.c_str());
        return true;
    }
    closeDatabase();
    return false;
}

namespace {

// path as an SQLite file URI that opens it as immutable: no locks, no -wal or -shm file.
std::string frozenUri(const std::string& path) {
    std::string uri = "file:";
    static const char* const hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

void SettingsStore::setAsideDamagedLog(const std::string& path) {
    const std::string wal = path + "-wal";
    std::string fault = walHeaderFault(wal);
    if (fault.empty()) return;
    std::string aside = asideName(path) + "-wal";
    if (std::rename(wal.c_str(), aside.c_str()) != 0) {
        log("SettingsStore: the settings log %s is corrupt (%s) and cannot be moved aside", wal.c_str(), fault.c_str());
        return;
    }
    std::remove((path + "-shm").c_str());
    log("SettingsStore: the settings log %s is corrupt (%s); moved it to %s and reading the settings saved in %s",
        wal.c_str(), fault.c_str(), aside.c_str(), path.c_str());
}

bool SettingsStore::openDatabase(const std::string& path, Access access, std::string& error) {
    _values.clear();
    const bool readOnly = access == Access::ReadOnly || access == Access::Frozen;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path;
    if (access == Access::Frozen) {
        name = frozenUri(path);
        flags |= SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(_db, 0);
    // WAL with synchronous=FULL: a commit returns only once it is in the log on disk, so a
    // flushed value survives a kill -9 and a power cut; an interrupted commit is rolled back
    // on the next open, never half applied. Exclusive locking, set before the first read,
    // keeps SQLite's index of the log in private memory instead of the -shm file.
    std::string setup = access == Access::Shared || access == Access::Frozen ? "" : "PRAGMA locking_mode=EXCLUSIVE;";
    setup += "PRAGMA busy_timeout=2000;";
    if (!readOnly) setup += "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;";
    char* message = nullptr;
    if (sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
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

    if (readOnly) return loadValues(error);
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
    if (!loadValues(error)) return false;
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &_upsert, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

bool SettingsStore::loadValues(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    int rc;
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
    return true;
}

void SettingsStore::closeDatabase() {
    if (_upsert) sqlite3_finalize(_upsert);
    _upsert = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SettingsStore::moveAside(const std::string& path, const std::string& reason) {
    std::string aside = asideName(path);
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
    if (_memoryOnly || !_db || !_upsert) {
        log("SettingsStore: cannot save settings to %s: the file %s; they are kept in memory", _path.c_str(),
            _memoryOnly ? "could not be opened" : "is open for reading only");
        return false;
    }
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
    foldLogIntoFile();
    return true;
}

void SettingsStore::foldLogIntoFile() {
    // The game may end the process without closing the store; with the log folded into the
    // file at once, the file alone holds every flushed value and a lost or damaged -wal file
    // costs nothing. TRUNCATE leaves the log empty on disk.
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        log("SettingsStore: the settings are saved in the log of %s but not yet in the file itself: %s", _path.c_str(),
            sqlite3_errmsg(_db));
}

}  // namespace engine
