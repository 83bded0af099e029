// The browser's keeping of SettingsStore: every value is an entry of the page's local storage,
// named after the store's path ("settings:" + path + ":" + key), holding "b:0"/"b:1" or
// "i:NUMBER". Local storage is written synchronously by the browser, so a flushed value
// survives a reload or a closed tab; an entry that is not one of ours is logged and skipped.
#include <emscripten.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

// Every entry under prefix as "KEY\tVALUE\n" lines (malloc'd; the caller frees), or null when
// the page has no local storage (a private window may refuse it).
EM_JS(char*, engine_web_storage_list, (const char* prefix), {
    var p = UTF8ToString(prefix), out = "";
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k.startsWith(p)) out += k.substring(p.length) + "\t" + localStorage.getItem(k) + "\n";
        }
    } catch (e) {
        return 0;
    }
    var n = lengthBytesUTF8(out) + 1, buf = _malloc(n);
    stringToUTF8(out, buf, n);
    return buf;
});

EM_JS(int, engine_web_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;  // full, or refused
    }
});

std::string prefixFor(const std::string& path) { return "settings:" + path + ":"; }

}  // namespace

SettingsStore::~SettingsStore() {
    flush();
    _dirty.clear();
}

void SettingsStore::open(const std::string& path) {
    _path = path;
    _values.clear();
    _dirty.clear();
    char* listing = engine_web_storage_list(prefixFor(path).c_str());
    if (!listing) {
        log("SettingsStore: the page's local storage is not available; settings are kept in memory only");
        return;
    }
    std::string text(listing);
    std::free(listing);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::size_t tab = line.find('\t');
        std::string key = line.substr(0, tab);
        std::string value = tab == std::string::npos ? "" : line.substr(tab + 1);
        char* rest = nullptr;
        long long number = value.size() > 2 ? std::strtoll(value.c_str() + 2, &rest, 10) : 0;
        bool kindKnown = value.rfind("b:", 0) == 0 || value.rfind("i:", 0) == 0;
        if (!kindKnown || !rest || *rest != '\0' || number < INT_MIN || number > INT_MAX) {
            log("SettingsStore: skipping the stored setting %s: \"%s\" is not a value of ours", key.c_str(),
                value.c_str());
            continue;
        }
        Value v;
        v.isBool = value[0] == 'b';
        v.number = v.isBool ? (number != 0) : number;
        _values[key] = v;
    }
}

bool SettingsStore::flush() {
    if (_dirty.empty()) return true;
    const std::string prefix = prefixFor(_path);
    for (auto it = _dirty.begin(); it != _dirty.end();) {
        const Value& v = _values[*it];
        std::string text = std::string(v.isBool ? "b:" : "i:") + std::to_string(v.number);
        if (!engine_web_storage_set((prefix + *it).c_str(), text.c_str())) {
            // Kept pending: the next flush tries again.
            log("SettingsStore: cannot save settings to the page's local storage (%s)", it->c_str());
            return false;
        }
        it = _dirty.erase(it);
    }
    return true;
}

}  // namespace engine
