#include "engine/platform/HostPaths.h"

#include <cstdlib>

namespace engine {

std::string HostPaths::defaultDataPath() {
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    if (base.back() != '/') base += '/';
    return base + "hotdog/";
}

}  // namespace engine
