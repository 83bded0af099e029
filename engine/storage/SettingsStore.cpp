/*
 * Getters and setters work on the _values map alone; setters also note the key in _dirty, from
 * which flush() picks what to write. The first getInstance() resolves the path and loads the map
 * through open(). A path set after that waits until destroyInstance() and the next getInstance().
 */
#include "engine/storage/SettingsStore.h"

#include <climits>
#include <mutex>

#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

const char* const kDefaultFileName = "settings.sqlite";

struct StoreConfig {
    std::mutex mutex;
    std::string path;  // empty: the writable folder + kDefaultFileName
};

StoreConfig& config() {
    static StoreConfig c;
    return c;
}

SettingsStore*& sharedInstance() {
    static SettingsStore* instance = nullptr;
    return instance;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    SettingsStore*& instance = sharedInstance();
    if (!instance) {
        instance = new SettingsStore();
        instance->open(getDatabasePath());
    }
    return instance;
}

void SettingsStore::destroyInstance() {
    SettingsStore*& instance = sharedInstance();
    // The destructor flushes pending keys before closing; with no instance this does nothing.
    delete instance;
    instance = nullptr;
}

void SettingsStore::setDatabasePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(config().mutex);
    config().path = path;
}

std::string SettingsStore::getDatabasePath() {
    {
        // The inner scope releases the mutex before FileUtils is called, which may have to create
        // folders.
        std::lock_guard<std::mutex> lock(config().mutex);
        if (!config().path.empty()) return config().path;
    }
    return FileUtils::getInstance()->getWritablePath() + kDefaultFileName;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = _values.find(key);
    // The stored kind is not checked, so an integer 5 reads as true.
    return it == _values.end() ? defaultValue : it->second.number != 0;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    long long n = it->second.number;
    // A database row can hold 64 bits, so out-of-range numbers are clamped: 3000000000 reads as
    // 2147483647.
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    Value v;
    v.isBool = true;
    v.number = value ? 1 : 0;
    set(key, v);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    Value v;
    v.number = value;
    set(key, v);
}

void SettingsStore::set(const std::string& key, Value value) {
    _values[key] = value;
    // Setting a key twice before a flush leaves one entry here, and only the last value is
    // written.
    _dirty.insert(key);
}

std::vector<std::pair<std::string, std::string>> SettingsStore::allValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(_values.size());
    for (const auto& [key, v] : _values) {
        out.emplace_back(key, v.isBool ? (v.number ? "true" : "false") : std::to_string(v.number));
    }
    return out;
}

}  // namespace engine
