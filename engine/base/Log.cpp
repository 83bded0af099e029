#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::function<void(const std::string&)>& observer() {
    static std::function<void(const std::string&)> fn;
    return fn;
}
}  // namespace

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    std::string text(static_cast<size_t>(needed), '\0');
    // vsnprintf writes the terminating NUL at text[needed], which std::string keeps room for.
    std::vsnprintf(&text[0], text.size() + 1, format, args);
    return text;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatStringV(format, args);
    va_end(args);
    // One fwrite per line keeps lines whole when several processes share stderr.
    std::string out = line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
    if (observer()) observer()(line);
}

void setLogObserver(std::function<void(const std::string&)> fn) { observer() = std::move(fn); }

void assertFailed(const char* expression, const char* message, const char* file, int line) {
    log("Assert failed: %s (%s) at %s:%d", message ? message : "", expression, file, line);
}

}  // namespace engine
