// SettingsStore: the game's small key-value settings, kept in an SQLite database.
//
// DOES: store bool and integer values by key, answer defaults for absent keys, batch sets
// until flush() and make a flushed value survive a crash or kill at any moment (each flush is
// folded into the database file itself, so the file alone holds it); move a corrupt database
// or write-ahead log aside (with a log line) and start from what is left; read the saved values
// even when SQLite cannot make its shared-memory file (full disk, read-only folder); list every
// value for the script's `settings` command.
// DOES NOT: store strings or floats, notify anyone of changes, or share a database between
// processes that write at the same time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Persistent bool and integer settings. One shared instance, opened on first use from the
/// configured database file (default: the writable folder + "settings.sqlite").
class SettingsStore {
public:
    /// The shared store, opened on first use.
    static SettingsStore* getInstance();
    /// Commits pending sets, closes the database and deletes the shared store.
    static void destroyInstance();
    /// Sets the database file used by the next getInstance() that opens the store; empty
    /// restores the default (FileUtils' writable folder + "settings.sqlite").
    static void setDatabasePath(const std::string& path);
    /// The database file the store uses (or will use when opened).
    static std::string getDatabasePath();

    /// The value under key, or defaultValue when the key is absent.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// The value under key, or defaultValue when the key is absent.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// Stores value under key; visible to getters at once, durable after flush().
    void setBoolForKey(const std::string& key, bool value);
    /// Stores value under key; visible to getters at once, durable after flush().
    void setIntegerForKey(const std::string& key, int value);
    /// Makes every set so far durable (commits it to disk and into the database file). False
    /// (logged) when that failed: the values stay set in memory and the next flush retries.
    bool flush();

    /// Every key with its value as text ("true"/"false" for bools, decimal for integers),
    /// sorted by key (byte order).
    std::vector<std::pair<std::string, std::string>> allValues() const;

private:
    struct Value {
        bool isBool = false;
        long long number = 0;
    };

    // How the database file is opened: shared (the usual way, with SQLite's -shm file),
    // private (the log's index in this process's memory), read-only, or frozen (read as a file
    // nothing can change, for a folder that cannot be written at all).
    enum class Access { Shared, Private, ReadOnly, Frozen };

    SettingsStore() = default;
    ~SettingsStore();
    void open(const std::string& path);
    bool openDatabase(const std::string& path, Access access, std::string& error);
    bool openWithoutSharing(const std::string& path, const std::string& sharedError);
    bool loadValues(std::string& error);
    void closeDatabase();
    void moveAside(const std::string& path, const std::string& reason);
    void setAsideDamagedLog(const std::string& path);
    void foldLogIntoFile();
    void set(const std::string& key, Value value);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    bool _memoryOnly = false;  // the file could not be opened: nothing reaches the disk
    std::string _path;
    // Every stored value, loaded at open: reads never touch the disk.
    std::map<std::string, Value> _values;
    // Keys set since the last successful flush.
    std::set<std::string> _dirty;
};

}  // namespace engine
