#include "InstallLayout.h"

#include <filesystem>
#include <system_error>

#ifndef HOTDOG_INSTALLED_ASSETS
#define HOTDOG_INSTALLED_ASSETS "../share/hotdog"
#endif
#ifndef HOTDOG_INSTALLED_ICON
#define HOTDOG_INSTALLED_ICON "../share/icons/hicolor/128x128/apps/io.github.hotdogcampfire.hotdog.png"
#endif

namespace fs = std::filesystem;

namespace hotdog {

std::string InstallLayout::programFile(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    if (!argv0 || !*argv0) return {};
    // Without /proc, argv0 names the program only when it holds a folder; a bare name was
    // found on the PATH, which is not searched here.
    fs::path given(argv0);
    if (!given.has_parent_path()) return {};
    fs::path absolute = fs::absolute(given, ec);
    return ec ? std::string() : absolute.lexically_normal().string();
}

InstallLayout InstallLayout::find(const std::string& programFile, const InstallLayout& built) {
    if (programFile.empty()) return built;
    const fs::path bin = fs::path(programFile).parent_path();
    const fs::path assets = (bin / HOTDOG_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        // The build tree's folders are named relative to the program too, so that no build
        // path is compiled in and a moved build tree still runs.
        auto besideProgram = [&bin](const std::string& path) {
            return path.empty() || fs::path(path).is_absolute() ? path : (bin / path).lexically_normal().string();
        };
        return InstallLayout{besideProgram(built.assetsDir), besideProgram(built.iconFile)};
    }
    InstallLayout installed;
    installed.assetsDir = assets.string();
    const fs::path icon = (bin / HOTDOG_INSTALLED_ICON).lexically_normal();
    if (fs::is_regular_file(icon, ec)) installed.iconFile = icon.string();
    return installed;
}

}  // namespace hotdog
