// Log and assertions: the engine's one error-reporting channel.
//
// DOES: write one formatted line per call to standard error and to a log file, if one is set;
// tell warnings (log: a bad picture, sound or file, an assertion) from details (logDetail: the
// markers and notes of what the game is doing), so that a host can keep the details off the
// terminal; let tests observe every line of both;
// log failed assertions and carry on (programmer errors are reported, never fatal), or return
// from the calling function where going on would do harm (ENGINE_CHECK_RETURN).
// DOES NOT: buffer, rotate files, or filter by level.
//
// The error policy: ENGINE_ASSERT for a programmer error the code can live with,
// ENGINE_CHECK_RETURN for one it must back out of; a plain log() line for bad pictures, sounds
// and files; a result for anything the caller must act on. A test fails on any assertion it does
// not say it expects.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes one printf-style warning line (a newline is added): something went wrong that a
/// player or packager may have to see.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style detail line: a marker or a note of what the game is doing, for
/// whoever reads the log, not a fault.
void logDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Which lines reach standard error; the log file and observers get every line either way.
enum class LogEcho {
    Nothing,     // none
    Warnings,    // log()'s lines only
    Everything,  // log()'s and logDetail()'s (the default)
};
void setLogEcho(LogEcho echo);

/// A file that gets every line, warnings and details, flushed line by line; null for none (the
/// default). The caller keeps it open while it is set.
void setLogFile(std::FILE* file);

/// Formats like vsnprintf into a new string; args is consumed as by vsnprintf.
std::string formatStringV(const char* format, va_list args);

/// Called with every logged line (without newline) in addition to standard error;
/// pass an empty function to stop observing. Used by tests to match log lines.
void setLogObserver(std::function<void(const std::string&)> observer);

/// Handle of an observer added with addLogObserver.
using LogObserverId = int;

/// Adds an observer called with every logged line (without newline), beside the one of
/// setLogObserver and any others, until removeLogObserver; for watchers that must not displace
/// a test's own observer. May be called from any thread.
LogObserverId addLogObserver(std::function<void(const std::string&)> observer);

/// Removes an observer added with addLogObserver; unknown ids are ignored.
void removeLogObserver(LogObserverId id);

/// While it lives, lines logged by the thread that made it are kept in it instead of being
/// written or observed: work done on a helper thread ahead of need (a picture decoded early)
/// holds its lines, and the thread that takes the work logs them (or redoes the work) itself,
/// so that observers only ever run on the thread that logs. Not nestable; one per thread.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;
    /// The lines held so far, oldest first.
    const std::vector<std::string>& lines() const { return _lines; }
    /// Keeps a line (log() does this for the thread's lines).
    void keep(std::string line) { _lines.push_back(std::move(line)); }

private:
    std::vector<std::string> _lines;
};

/// Reports a failed assertion through log() and returns; execution goes on.
void assertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace engine

/// Logs "Assert failed: MSG" with the expression and place when COND is false, then goes on.
#define ENGINE_ASSERT(cond, msg)                                                 \
    do {                                                                         \
        if (!(cond)) ::engine::assertFailed(#cond, (msg), __FILE__, __LINE__);   \
    } while (0)

/// Logs "Assert failed: MSG" like ENGINE_ASSERT when COND is false, then returns VALUE from the
/// calling function; leave VALUE empty in a function that returns nothing:
///     ENGINE_CHECK_RETURN(scene != nullptr, , "pushScene: the scene is null");
///     ENGINE_CHECK_RETURN(incoming != nullptr, false, "transition: the incoming scene is null");
#define ENGINE_CHECK_RETURN(cond, value, msg)                                        \
    do {                                                                             \
        if (!(cond)) {                                                               \
            ::engine::assertFailed(#cond, (msg), __FILE__, __LINE__);                \
            return value;                                                            \
        }                                                                            \
    } while (0)
