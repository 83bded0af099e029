#include "FavouriteThumbnail.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace {

const char* const kThumbnailFolder = ".thumbnails";

// True when the thumbnail file exists and was written no earlier than the favourite.
bool isUpToDate(const std::string& thumbnail, const std::string& favourite) {
    std::error_code error;
    const fs::file_time_type made = fs::last_write_time(thumbnail, error);
    if (error) return false;
    const fs::file_time_type written = fs::last_write_time(favourite, error);
    return !error && made >= written;
}

// Writes the thumbnail file for the next visit; a failure only costs that visit a slower start.
void writeThumbnailFile(const engine::Image& image, const std::string& path) {
    std::error_code error;
    fs::create_directory(fs::path(path).parent_path(), error);
    if (error) {
        engine::log("FavouriteThumbnail: cannot make %s: %s", fs::path(path).parent_path().c_str(),
                    error.message().c_str());
        return;
    }
    image.saveToFile(path, engine::Image::Format::PNG);
}

}  // namespace

std::string FavouriteThumbnail::filePathFor(const std::string& favouritePath) {
    const fs::path favourite(favouritePath);
    return (favourite.parent_path() / kThumbnailFolder / favourite.filename()).string();
}

std::string FavouriteThumbnail::cacheKeyFor(const std::string& favouritePath) {
    return engine::TextureCache::derivedKey(favouritePath, "thumbnail");
}

engine::Texture2D* FavouriteThumbnail::textureFor(const std::string& favouritePath) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string key = cacheKeyFor(favouritePath);
    if (engine::Texture2D* cached = cache->getTextureForKey(key)) return cached;

    const std::string file = filePathFor(favouritePath);
    engine::Image image;
    if (isUpToDate(file, favouritePath) && image.initWithImageFile(file)) return cache->addImage(&image, key);
    // No usable thumbnail file (first visit, a newer favourite, a damaged file): make one.
    if (!image.initWithImageFileReduced(favouritePath, kReduction)) return nullptr;
    writeThumbnailFile(image, file);
    return cache->addImage(&image, key);
}

void FavouriteThumbnail::forget(const std::string& favouritePath) {
    std::remove(filePathFor(favouritePath).c_str());  // may never have been written
    engine::TextureCache::getInstance()->removeTexturesOf(favouritePath);
}

void FavouriteThumbnail::releaseTextures(const std::vector<std::string>& favouritePaths) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : favouritePaths) cache->removeTexturesOf(path);
}
