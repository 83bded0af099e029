// Storage of the hotdog program: the writable folder, the asset folder and the settings.
// The storage module may not be part of every branch yet; without it these do nothing.
#include "Host.h"
#include "engine/platform/HostPaths.h"

#if __has_include("engine/storage/FileUtils.h") && __has_include("engine/storage/SettingsStore.h")
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#define HOTDOG_HAVE_STORAGE 1
#endif

namespace hotdog {

void setupStorage(const std::string& dataDir, const std::string& assetsDir) {
#ifdef HOTDOG_HAVE_STORAGE
    engine::FileUtils::setWritablePath(dataDir.empty() ? engine::HostPaths::defaultDataPath() : dataDir);
    if (!assetsDir.empty()) engine::FileUtils::setAssetRoot(assetsDir);
#else
    (void)dataDir;
    (void)assetsDir;
#endif
}

std::vector<std::pair<std::string, std::string>> settingsLines() {
#ifdef HOTDOG_HAVE_STORAGE
    return engine::SettingsStore::getInstance()->allValues();
#else
    return {};
#endif
}

}  // namespace hotdog
