/*
 * Turns a favourite's path into a small texture, trying the cheapest source first: the texture
 * cache, then the thumbnail file, then a reduced decode of the favourite itself. textureFor runs
 * decode and adopt back to back; a caller that runs them apart must carry both image and made
 * across, since new bytes reach the disk only in adopt. File path and cache key are derived from
 * the favourite's path alone, so writing, reading and forgetting agree without shared state.
 */
#include "Classes/saved/FavouriteThumbnail.h"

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
    // With an error_code a missing file is reported instead of thrown, so a favourite without a
    // thumbnail simply counts as not up to date.
    std::error_code error;
    const fs::file_time_type made = fs::last_write_time(thumbnail, error);
    if (error) return false;
    const fs::file_time_type written = fs::last_write_time(favourite, error);
    // Equal times pass, because a thumbnail written right after its favourite can get the same
    // timestamp where the file system keeps coarse times.
    return !error && made >= written;
}

// Writes the thumbnail file's bytes; a failure only costs the next visit a slower start.
bool writeThumbnailFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    std::error_code error;
    // The error is tested rather than the return value, which is also false when the folder
    // already exists.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) {
        engine::log("FavouriteThumbnail: cannot make %s: %s", fs::path(path).parent_path().c_str(),
                    error.message().c_str());
        return false;
    }
    return engine::Image::writePictureFile(path, bytes);
}

}  // namespace

std::string FavouriteThumbnail::filePathFor(const std::string& favouritePath) {
    const fs::path favourite(favouritePath);
    // For example, "saves/hotdoged3.png" gives "saves/.thumbnails/hotdoged3.png".
    return (favourite.parent_path() / kThumbnailFolder / favourite.filename()).string();
}

std::vector<std::string> FavouriteThumbnail::filesReadFor(const std::string& favouritePath) {
    const std::string file = filePathFor(favouritePath);
    if (isUpToDate(file, favouritePath)) return {file};
    return {file, favouritePath};
}

std::string FavouriteThumbnail::cacheKeyFor(const std::string& favouritePath) {
    return engine::TextureCache::derivedKey(favouritePath, "thumbnail");
}

bool FavouriteThumbnail::decode(const std::string& favouritePath, engine::Image& image, std::vector<uint8_t>& made) {
    // Cleared first, so that a reused buffer cannot make adopt write an earlier favourite's bytes
    // under this one's name.
    made.clear();
    const std::string file = filePathFor(favouritePath);
    if (isUpToDate(file, favouritePath) && image.initWithImageFile(file)) return true;
    // No usable thumbnail file (a favourite stored without one, a newer favourite, a damaged
    // file): make one, never holding more of the favourite than a few of its rows.
    if (!image.initWithImageFileReduced(favouritePath, kReduction, kLargestFavouritePixels)) return false;
    // A failed encoding still counts as success: image can be shown, and the empty made tells
    // adopt to write no file, so a later decode makes the thumbnail again.
    if (!engine::Image::encodePNG(image.getData(), image.getWidth(), image.getHeight(), made)) made.clear();
    return true;
}

engine::Texture2D* FavouriteThumbnail::adopt(const std::string& favouritePath, const engine::Image& image,
                                             const std::vector<uint8_t>& made) {
    // The result is ignored on purpose of the return value: the texture comes from image, not from
    // the file, so a full disk does not keep the thumbnail off the screen.
    if (!made.empty()) writeThumbnailFile(made, filePathFor(favouritePath));
    return engine::TextureCache::getInstance()->addImage(&image, cacheKeyFor(favouritePath));
}

engine::Texture2D* FavouriteThumbnail::textureFor(const std::string& favouritePath) {
    if (engine::Texture2D* cached = engine::TextureCache::getInstance()->getTextureForKey(cacheKeyFor(favouritePath)))
        return cached;
    engine::Image image;
    std::vector<uint8_t> made;
    if (!decode(favouritePath, image, made)) return nullptr;
    return adopt(favouritePath, image, made);
}

bool FavouriteThumbnail::writeFor(const std::string& favouritePath, const engine::Image& picture) {
    if (picture.isEmpty()) return false;
    engine::Image small;
    if (!small.initWithRawData(picture.getData(), picture.getWidth(), picture.getHeight())) return false;
    // The reduction changes its image in place, so it runs on small and leaves the caller's const
    // picture at full size.
    small.reduce(kReduction);
    std::vector<uint8_t> bytes;
    if (!engine::Image::encodePNG(small.getData(), small.getWidth(), small.getHeight(), bytes)) {
        engine::log("FavouriteThumbnail: cannot encode the thumbnail of %s", favouritePath.c_str());
        return false;
    }
    return writeThumbnailFile(bytes, filePathFor(favouritePath));
}

void FavouriteThumbnail::forget(const std::string& favouritePath) {
    std::remove(filePathFor(favouritePath).c_str());  // may never have been written
    engine::TextureCache::getInstance()->removeTexturesOf(favouritePath);
}

void FavouriteThumbnail::releaseTextures(const std::vector<std::string>& favouritePaths) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : favouritePaths) cache->removeTexturesOf(path);
}
