#include "Classes/saved/StoredPictures.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Classes/saved/FavouriteThumbnail.h"
#include "Classes/saved/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/FileUtils.h"

namespace {

std::string numbered(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// The numbers of the favourites in the writable folder, ascending.
std::vector<int> favouriteNumbersOnDisk() {
    std::vector<int> numbers;
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::FileUtils::getInstance()->getWritablePath(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        int n = StoredPictures::favouriteNumberOf(it->path().filename().string());
        std::error_code typeError;
        if (n > 0 && it->is_regular_file(typeError)) numbers.push_back(n);
    }
    if (ec)
        engine::log("StoredPictures: cannot list the favourites in %s: %s; no favourite can be shown or kept there",
                    engine::FileUtils::getInstance()->getWritablePath().c_str(), ec.message().c_str());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// True when the writable folder can be listed: a favourite kept in one that cannot (a folder of
// mode 0333) would be told added and never shown.
bool canListFavourites() {
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::FileUtils::getInstance()->getWritablePath(), ec);
    return !ec;
}

// Raises "fileNumb" to the highest favourite in numbers (ascending) and returns "fileNumb".
int keepFileNumbAtLeast(const std::vector<int>& numbers) {
    int fileNumb = GameSettings::getFileNumb();
    if (!numbers.empty() && numbers.back() > fileNumb) {
        engine::logDetail("StoredPictures: fileNumb was %d but hotdoged%d.png exists; raised it to %d", fileNumb,
                    numbers.back(), numbers.back());
        fileNumb = numbers.back();
        GameSettings::setFileNumb(fileNumb);
    }
    return fileNumb;
}

}  // namespace

// Only names exactly as favouriteName() writes them count ("hotdoged12.png"; no sign, no leading
// zero). Numbers stop one short of INT_MAX so that the next one can still be handed out.
int StoredPictures::favouriteNumberOf(const std::string& name) {
    static const std::string prefix = "hotdoged", suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits[0] < '1' || digits[0] > '9' || digits.size() > 10) return 0;
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n < INT_MAX ? static_cast<int>(n) : 0;
}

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

int StoredPictures::saveNewFavourite(const engine::Image* picture, int from) {
    if (!picture) return 0;
    if (!canListFavourites()) {
        engine::log("StoredPictures: the favourites folder cannot be listed, so a favourite kept there could never be "
                    "shown; nothing saved");
        return 0;
    }
    from = std::max(from, 1);
    if (from > kLastFavouriteNumber) {
        engine::log("StoredPictures: no favourite number is left (the last is %d); nothing saved", kLastFavouriteNumber);
        return 0;
    }
    // A name already taken (another game on this folder, anything in the way) is passed over.
    auto nameFor = [from](int attempt) {
        const long long number = static_cast<long long>(from) + attempt;
        return number <= kLastFavouriteNumber ? favouriteName(static_cast<int>(number)) : std::string();
    };
    std::string placed;
    const int error = picture->saveToNewFile(engine::FileUtils::getInstance()->getWritablePath(), nameFor,
                                             engine::Image::Format::PNG, placed);
    if (error == EEXIST)
        engine::log("StoredPictures: every favourite name from %s up is taken; nothing saved", favouriteName(from).c_str());
    if (error != 0) return 0;
    return favouriteNumberOf(placed.substr(placed.rfind('/') + 1));
}

int StoredPictures::keepFileNumbAboveFavourites() { return keepFileNumbAtLeast(favouriteNumbersOnDisk()); }

int StoredPictures::nextFavouriteNumber() {
    const int fileNumb = std::max(keepFileNumbAboveFavourites(), 0);
    return fileNumb < INT_MAX ? fileNumb + 1 : INT_MAX;
}

bool StoredPictures::recordFavouriteNumber(int number) { return GameSettings::setFileNumb(number); }

std::vector<std::string> StoredPictures::favouritePaths() {
    // One listing of the folder rather than a look-up per number up to "fileNumb": a large
    // "fileNumb" costs nothing, and the listing is what the raise above needs anyway.
    std::vector<int> numbers = favouriteNumbersOnDisk();
    int fileNumb = keepFileNumbAtLeast(numbers);
    std::vector<std::string> paths;
    for (int n : numbers)
        if (n <= fileNumb) paths.push_back(fullPath(favouriteName(n)));
    return paths;
}

std::vector<std::string> StoredPictures::foldersWrittenInto() {
    const std::string thumbnail = FavouriteThumbnail::filePathFor(fullPath(favouriteName(1)));
    return {engine::FileUtils::getInstance()->getWritablePath(), thumbnail.substr(0, thumbnail.rfind('/') + 1)};
}

void StoredPictures::removePicture(const std::string& fullPath) { std::remove(fullPath.c_str()); }

void StoredPictures::deleteFavourite(const std::string& fullPath) {
    removePicture(fullPath);
    FavouriteThumbnail::forget(fullPath);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // Into the store at once, so that a page closed right after does not bring it back.
    engine::FileStore::whenKept([fullPath](bool kept) {
        if (!kept) engine::log("StoredPictures: the deletion of %s is not kept yet; it is tried again", fullPath.c_str());
    });
}
