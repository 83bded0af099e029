#include "HostFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "HostDefaults.h"
#include "UserDirs.h"

namespace hotdog {

namespace {

// An empty path stays empty; adding the slash would turn it into the root folder.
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
    // The entry is null for a user id without an account, and its storage belongs to the C
    // library, so the path is copied out.
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

// A folder of the game's own beside its data: DATA/inData/ for a run given its own data folder,
// else the XDG variable's folder, else HOME/homeDefault, with the game's folder name.
std::string beside(const std::string& dataOption, const std::string& data, const char* inData,
                   const char* variable, const std::string& home, const char* homeDefault) {
    if (!dataOption.empty()) return data + inData + "/";
    std::string base = absoluteVariable(variable);
    if (base.empty()) base = home.empty() ? std::string("/tmp") : withSlash(home) + homeDefault;
    return withSlash(base) + HostDefaults::kDataFolderName + "/";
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
    folders.cache = beside(dataOption, folders.data, ".cache", "XDG_CACHE_HOME", home, ".cache");
    folders.state = beside(dataOption, folders.data, ".state", "XDG_STATE_HOME", home, ".local/state");
    return folders;
}

}  // namespace hotdog
