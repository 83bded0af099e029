#include "StoredPictures.h"

#include <cstdio>
#include <memory>

#include "GameSettings.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace {

std::string numbered(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

std::string StoredPictures::dishName(int number) { return numbered("hotdog%d.png", number); }

std::string StoredPictures::extrasName(int number) { return numbered("extras%d.png", number); }

std::string StoredPictures::favouriteName(int number) { return numbered("hotdoged%d.png", number); }

std::string StoredPictures::fullPath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

bool StoredPictures::saveCapture(engine::RenderTexture* texture, const std::string& name) {
    if (!texture) return false;
    // Shared with the save's callback, which outlives this call if the save is not run at once.
    auto written = std::make_shared<bool>(false);
    bool queued = texture->saveToFile(name, engine::Image::Format::PNG, true,
                                      [written](engine::RenderTexture*, const std::string&, bool ok) { *written = ok; });
    if (!queued) return false;
    // The screen that reads the capture is built in the same callback: the file must be on disk.
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->executeNow();
    if (!*written) engine::log("StoredPictures: %s was not written", name.c_str());
    return *written;
}

int StoredPictures::nextFavouriteNumber() { return GameSettings::getFileNumb() + 1; }

bool StoredPictures::recordFavouriteNumber(int number) { return GameSettings::setFileNumb(number); }

std::vector<std::string> StoredPictures::favouritePaths() {
    std::vector<std::string> paths;
    // "fileNumb" is read again for every step, as the result screen may hand out a number meanwhile.
    for (int i = 1; i <= GameSettings::getFileNumb(); ++i) {
        std::string path = fullPath(favouriteName(i));
        if (engine::FileUtils::getInstance()->isFileExist(path)) paths.push_back(path);
    }
    return paths;
}

void StoredPictures::removePicture(const std::string& fullPath) { std::remove(fullPath.c_str()); }

void StoredPictures::deleteFavourite(const std::string& fullPath) {
    removePicture(fullPath);
    engine::FileUtils::getInstance()->purgeCachedEntries();
}
