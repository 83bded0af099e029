/*
 * Names, writes, lists and deletes the picture files in the writable folder. The favourite number
 * kept in GameSettings ties the parts together: a new favourite takes the number after it, and the
 * listing leaves out files numbered above it. Asking for the next number reserves nothing; until
 * it is recorded, the same one is handed out again. favouriteNumberOf undoes favouriteName for
 * positive numbers, so a change to one pattern needs the same change in the other.
 */
#include "StoredPictures.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "FavouriteThumbnail.h"
#include "GameSettings.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace {

// format has to hold exactly one %d. The longest result here, "hotdoged" with an 11-character int
// and ".png", is 23 characters and fits easily.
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
    // No separator is added, so the writable path must end in one.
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
    // A save whose callback has not run by now still reads false and counts as failed, like one
    // that reported an error.
    if (!*written) engine::log("StoredPictures: %s was not written", name.c_str());
    return *written;
}

int StoredPictures::nextFavouriteNumber() { return GameSettings::getFileNumb() + 1; }

bool StoredPictures::recordFavouriteNumber(int number) { return GameSettings::setFileNumb(number); }

int StoredPictures::favouriteNumberOf(const std::string& name) {
    static const std::string prefix = "hotdoged";
    static const std::string suffix = ".png";
    // At least one character must remain between the 8 of the prefix and the 4 of the suffix, so
    // that digits[0] exists and the substr length cannot wrap round. "hotdoged.png" has exactly 12
    // and gives 0, the answer for "not a favourite".
    if (name.size() <= prefix.size() + suffix.size()) return 0;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // favouriteName never writes a sign or a leading zero: "hotdoged07.png" is not number 7.
    if (digits[0] == '0' || digits.size() > 10) return 0;
    // Ten digits can exceed an int but not a long long, so the range is tested after the loop:
    // "12" gives 1, then 12, while "2147483648" ends as 0.
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number <= INT_MAX ? static_cast<int>(number) : 0;
}

std::vector<std::string> StoredPictures::favouritePaths() {
    const int highest = GameSettings::getFileNumb();
    std::vector<int> numbers;
    if (highest > 0) {
        // One pass over the folder, not one existence test per number up to "fileNumb".
        std::error_code error;
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
        // An error ends the loop, and the pictures found until then are still returned. typeError
        // is separate, so that one entry whose type cannot be read is passed over without stopping
        // the listing.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const int number = favouriteNumberOf(it->path().filename().string());
            std::error_code typeError;
            if (number >= 1 && number <= highest && it->is_regular_file(typeError)) numbers.push_back(number);
        }
        if (error) engine::log("StoredPictures: cannot list %s: %s", folder.c_str(), error.message().c_str());
    }
    // A folder is listed in no particular order. Sorting numbers and not names puts 2 before 10;
    // as text, "hotdoged10.png" would come first.
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> paths;
    paths.reserve(numbers.size());
    for (int number : numbers) paths.push_back(fullPath(favouriteName(number)));
    return paths;
}

void StoredPictures::removePicture(const std::string& fullPath) { std::remove(fullPath.c_str()); }

// The stored number is left alone, so deleting does not free a number: with 5 recorded, removing
// favourite 5 still makes the next one 6.
void StoredPictures::deleteFavourite(const std::string& fullPath) {
    removePicture(fullPath);
    FavouriteThumbnail::forget(fullPath);
    engine::FileUtils::getInstance()->purgeCachedEntries();
}
