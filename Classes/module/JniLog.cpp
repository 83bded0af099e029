#include "Classes/module/JniLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace hotdog {

namespace {
const char* const kTag = "from jni";

std::function<void(const std::string&)>& observer() {
    static std::function<void(const std::string&)> fn;
    return fn;
}
}  // namespace

void jniLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = engine::formatStringV(format, args);
    va_end(args);
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_ERROR, kTag, line.c_str());
#else
    // One write per line keeps lines whole when the JVM writes to standard error too.
    std::string out = std::string(kTag) + ": " + line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
#endif
    if (observer()) observer()(line);
}

void setJniLogObserver(std::function<void(const std::string&)> fn) { observer() = std::move(fn); }

}  // namespace hotdog
