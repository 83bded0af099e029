/*
 * Formats each printf-style call into one string and passes it to emit, which either parks it in
 * the calling thread's LogHold or sends it to standard error, the log file and the observers, in
 * that order. The echo mode and the file pointer are process-wide atomics, while the added
 * observers sit in a list behind a mutex. Failed assertions travel as warnings, so a hold captures
 * them too.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
thread_local LogHold* t_hold = nullptr;
std::atomic<LogEcho> g_echo{LogEcho::Everything};
std::atomic<std::FILE*> g_file{nullptr};

// A function-local static is built on first use, so a line logged during static initialisation
// still finds it ready.
std::function<void(const std::string&)>& observer() {
    static std::function<void(const std::string&)> fn;
    return fn;
}

struct AddedObservers {
    std::mutex mutex;
    // Only counts up, so a removed observer's id is not handed out again; the first id is 1.
    int lastId = 0;
    std::vector<std::pair<LogObserverId, std::function<void(const std::string&)>>> list;
};

AddedObservers& addedObservers() {
    static AddedObservers observers;
    return observers;
}

// Called outside the lock, on a copy, so that an observer may log or remove itself.
void notifyAddedObservers(const std::string& line) {
    AddedObservers& added = addedObservers();
    std::vector<std::function<void(const std::string&)>> calls;
    {
        std::lock_guard<std::mutex> lock(added.mutex);
        if (added.list.empty()) return;
        for (const auto& entry : added.list) calls.push_back(entry.second);
    }
    // An observer removed after the copy was taken still receives this line.
    for (const auto& call : calls) call(line);
}
}  // namespace

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and leaves args for the real write.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    // For "%d" with 42, needed is 2: the string gets two characters and the second pass a limit of
    // 3.
    std::string text(static_cast<size_t>(needed), '\0');
    // vsnprintf writes the terminating NUL at text[needed], which std::string keeps room for.
    std::vsnprintf(&text[0], text.size() + 1, format, args);
    return text;
}

namespace {
// One fwrite per line keeps lines whole when several processes share a stream.
void writeLine(std::FILE* stream, const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stream);
    std::fflush(stream);
}

void emit(std::string line, bool warning) {
    // Held lines leave here, before the echo mode or the file is consulted.
    if (t_hold) {
        t_hold->keep(std::move(line));
        return;
    }
    const LogEcho echo = g_echo.load(std::memory_order_relaxed);
    std::FILE* file = g_file.load(std::memory_order_relaxed);
    // Under Warnings, a logDetail line arrives with warning false, so it skips the terminal but
    // still reaches the file.
    const bool toTerminal = echo == LogEcho::Everything || (warning && echo == LogEcho::Warnings);
    if (toTerminal || file) {
        const std::string out = line + "\n";
        if (toTerminal) writeLine(stderr, out);
        if (file) writeLine(file, out);
    }
    if (observer()) observer()(line);
    notifyAddedObservers(line);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatStringV(format, args);
    va_end(args);
    emit(std::move(line), true);
}

void logDetail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatStringV(format, args);
    va_end(args);
    emit(std::move(line), false);
}

void setLogEcho(LogEcho echo) { g_echo.store(echo, std::memory_order_relaxed); }

void setLogFile(std::FILE* file) { g_file.store(file, std::memory_order_relaxed); }

void setLogObserver(std::function<void(const std::string&)> fn) { observer() = std::move(fn); }

LogObserverId addLogObserver(std::function<void(const std::string&)> fn) {
    AddedObservers& added = addedObservers();
    std::lock_guard<std::mutex> lock(added.mutex);
    const LogObserverId id = ++added.lastId;
    added.list.emplace_back(id, std::move(fn));
    return id;
}

void removeLogObserver(LogObserverId id) {
    AddedObservers& added = addedObservers();
    std::lock_guard<std::mutex> lock(added.mutex);
    auto& list = added.list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }),
               list.end());
}

LogHold::LogHold() {
    ENGINE_ASSERT(t_hold == nullptr, "LogHold: this thread already holds its lines");
    t_hold = this;
}

LogHold::~LogHold() {
    // The comparison keeps a hold that is no longer current from clearing another one's
    // registration.
    if (t_hold == this) t_hold = nullptr;
}

void assertFailed(const char* expression, const char* message, const char* file, int line) {
    // Passing null to %s is undefined, hence the empty string.
    log("Assert failed: %s (%s) at %s:%d", message ? message : "", expression, file, line);
}

}  // namespace engine
