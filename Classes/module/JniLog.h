// JniLog: the bridge's own log channel.
//
// DOES: write one printf-style line per call at error priority under the tag "from jni" to the
// Android log on Android, and to standard error ("from jni: LINE") everywhere else; let tests
// observe the lines.
// DOES NOT: go through the engine's log (the Android side reads the system log, not ours).
#pragma once

#include <functional>
#include <string>

namespace hotdog {

/// Logs one line (a newline is added on standard error) with the tag "from jni".
void jniLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Called with every line of jniLog (without newline) in addition to the log itself; pass an
/// empty function to stop observing. Used by tests to match the bridge's lines.
void setJniLogObserver(std::function<void(const std::string&)> observer);

}  // namespace hotdog
