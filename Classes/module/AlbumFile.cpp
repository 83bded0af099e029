#include "Classes/module/AlbumFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <sys/stat.h>
#include <sys/time.h>

namespace hotdog {

namespace {
int64_t (*g_clock)() = nullptr;

// Saves come one per tap; this many taken names in a row means something else is wrong.
constexpr int kMaxNameAttempts = 1000;
}  // namespace

int64_t albumClockMilliseconds() {
    if (g_clock) return g_clock();
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + static_cast<int64_t>(now.tv_usec) / 1000;
}

void setAlbumClock(int64_t (*clock)()) { g_clock = clock; }

bool makeAlbumFolder(const std::string& folder) {
    // The umask stays as the user set it: clearing it would make the folder world-writable.
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    struct stat info;
    return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string albumFileName(int64_t milliseconds, int attempt) {
    if (attempt < 0 || attempt >= kMaxNameAttempts) return std::string();
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".jpg", milliseconds + attempt);
    return name;
}

}  // namespace hotdog
