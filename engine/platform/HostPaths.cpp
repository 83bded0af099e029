/*
 * Builds the desktop folder paths from the environment, with fallbacks under the home folder; the
 * pictures path is kept in one static string that the setter replaces.
 */
#include "engine/platform/HostPaths.h"

#include <cstdlib>

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? std::string(h) : std::string(".");
}

std::string& picturesPath() {
    // The default is computed on first use, so later changes to the environment have no effect on
    // it.
    static std::string path = HostPaths::defaultPicturesPath();
    return path;
}

}  // namespace

std::string HostPaths::defaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A value that is unset, empty or relative is passed over; with /data the result is
    // /data/hotdog/.
    std::string base = xdg && *xdg == '/' ? std::string(xdg) : home() + "/.local/share";
    return withSlash(base) + "hotdog/";
}

std::string HostPaths::defaultPicturesPath() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    std::string base = xdg && *xdg == '/' ? std::string(xdg) : home() + "/Pictures";
    return withSlash(base) + "hot dog/";
}

const std::string& HostPaths::getPicturesPath() { return picturesPath(); }

void HostPaths::setPicturesPath(const std::string& path) { picturesPath() = withSlash(path); }

}  // namespace engine
