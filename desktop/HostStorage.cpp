// Storage of the hotdog program: the writable folder, the asset folder and the settings.
#include "Host.h"
#include "engine/platform/HostPaths.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace hotdog {

void setupStorage(const std::string& dataDir, const std::string& assetsDir) {
    engine::FileUtils::setWritablePath(dataDir.empty() ? engine::HostPaths::defaultDataPath() : dataDir);
    if (!assetsDir.empty()) engine::FileUtils::setAssetRoot(assetsDir);
    // A save killed half-way leaves its temporary file; nothing else would ever remove it.
    engine::FileUtils::removeStaleTemporaryFiles(engine::FileUtils::getInstance()->getWritablePath());
}

void shutdownStorage() {
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::destroyInstance();
}

std::vector<std::pair<std::string, std::string>> settingsLines() {
    return engine::SettingsStore::getInstance()->allValues();
}

}  // namespace hotdog
