#include "HostFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "HostDefaults.h"
#include "UserDirs.h"

namespace hotdog {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// XDG: a variable that is unset, empty or relative is ignored.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

}  // namespace

HostFolders HostFolders::find(const std::string& dataOption, const std::string& picturesOption) {
    HostFolders folders;
    const std::string home = homeFolder();
    if (!dataOption.empty()) {
        folders.data = withSlash(dataOption);
    } else {
        std::string base = absoluteVariable("XDG_DATA_HOME");
        if (base.empty()) base = home.empty() ? std::string("/tmp") : withSlash(home) + ".local/share";
        folders.data = withSlash(base) + HostDefaults::kDataFolderName + "/";
    }
    if (!picturesOption.empty()) {
        folders.pictures = picturesOption;
    } else {
        // As xdg-user-dir reads it: the file's entry overrides the variable.
        std::string config = absoluteVariable("XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = withSlash(home) + ".config";
        folders.pictures = UserDirs::lookUp("XDG_PICTURES_DIR", home, config);
        if (folders.pictures.empty()) folders.pictures = absoluteVariable("XDG_PICTURES_DIR");
        if (folders.pictures.empty() && !home.empty()) folders.pictures = withSlash(home) + "Pictures";
    }
    if (!dataOption.empty()) {
        folders.cache = folders.data + ".cache/";
    } else {
        std::string base = absoluteVariable("XDG_CACHE_HOME");
        if (base.empty()) base = home.empty() ? std::string("/tmp") : withSlash(home) + ".cache";
        folders.cache = withSlash(base) + HostDefaults::kDataFolderName + "/";
    }
    return folders;
}

}  // namespace hotdog
