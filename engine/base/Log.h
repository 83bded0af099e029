// Log and assertions: the engine's one error-reporting channel.
//
// DOES: write one formatted line per call to standard error; let tests observe the lines;
// log failed assertions and carry on (programmer errors are reported, never fatal).
// DOES NOT: buffer, rotate files, or filter by level.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to standard error (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Formats like vsnprintf into a new string; args is consumed as by vsnprintf.
std::string formatStringV(const char* format, va_list args);

/// Called with every logged line (without newline) in addition to standard error;
/// pass an empty function to stop observing. Used by tests to match log lines.
void setLogObserver(std::function<void(const std::string&)> observer);

/// Reports a failed assertion through log() and returns; execution goes on.
void assertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace engine

/// Logs "Assert failed: MSG" with the expression and place when COND is false, then goes on.
#define ENGINE_ASSERT(cond, msg)                                                 \
    do {                                                                         \
        if (!(cond)) ::engine::assertFailed(#cond, (msg), __FILE__, __LINE__);   \
    } while (0)
