/*
 * Passes each request to the one SystemFunctionManager; only saving to the album does work of its
 * own, and three methods have empty bodies. A save asks the host for its storage folder, makes the
 * album folder inside it and reads the clock once. The image writer then tries names counted up
 * from that time. The callback hears the result first, and the host's picture index is told of the
 * path after it.
 */
#include "Classes/module/CFSystemFunction.h"

#include <sys/stat.h>

#include <cerrno>

#include "Classes/module/AlbumFile.h"
#include "Classes/module/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

// The name a copy made now would have got: the host is still asked to index it.
std::string firstFreeAlbumPath(const std::string& folder, int64_t milliseconds) {
    // With 5000.jpg and 5001.jpg taken, a start at 5000 gives 5002.jpg. lstat does not follow
    // links, so a dangling link still counts as a taken name. Any lstat failure ends the search,
    // so a missing folder gives the very first name.
    struct stat info;
    std::string path = folder + "/" + hotdog::albumFileName(milliseconds, 0);
    for (int attempt = 1; ::lstat(path.c_str(), &info) == 0; ++attempt) {
        const std::string name = hotdog::albumFileName(milliseconds, attempt);
        // albumFileName returns empty text from attempt 1000 on; path then stays at the last name
        // tried, the start time plus 999, and the loop ends.
        if (name.empty()) break;
        path = folder + "/" + name;
    }
    return path;
}

}  // namespace

void CFSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
    SystemFunctionManager::getInstance()->sendEmail(subject, body);
}

void CFSystemFunction::popAlertDialog(const std::string& message) {
    SystemFunctionManager::getInstance()->popAlertDialog(message);
}

bool CFSystemFunction::checkNetworkAvailable() {
    return SystemFunctionManager::getInstance()->checkNetworkAvailable();
}

bool CFSystemFunction::isTablet() { return SystemFunctionManager::getInstance()->isTabletAvailable(); }

void CFSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                                   const std::string& albumName) {
    std::string storage = getSDCardPath();
    if (storage.empty()) {
        // Without a storage path the album would land at the root of the file system.
        engine::log("saveToAlbum: no picture storage path, nothing saved");
        // This early way out reports the failure but asks for no indexing, as there is no path to
        // pass on.
        if (callback) callback(false);
        return;
    }
    std::string folder = storage + "/" + albumName;
    hotdog::makeAlbumFolder(folder);  // a failure shows up as a failed write below
    // Read once, so that the writer's attempts and firstFreeAlbumPath count from the same number.
    const int64_t milliseconds = hotdog::albumClockMilliseconds();
    // The whole picture is put in place under the first free name, never over another copy and
    // never as an empty or partial file, even when the game is killed half-way.
    std::string path;
    // The writer asks for names by attempt number until one is free. A null image never reaches
    // it: EINVAL stands in as the error and path is still empty until the failure branch fills it.
    const int error = image ? image->saveToNewFile(folder, [milliseconds](int attempt) {
        return hotdog::albumFileName(milliseconds, attempt);
    }, engine::Image::Format::JPEG, path) : EINVAL;
    const bool saved = error == 0;
    if (!saved) {
        engine::log("saveToAlbum: cannot create a file in %s", folder.c_str());
        path = firstFreeAlbumPath(folder, milliseconds);
    }
    // Runs before this method returns and before the indexing request; an empty callback is
    // skipped.
    if (callback) callback(saved);
    refreshDCIM(path);
}

void CFSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }

void CFSystemFunction::showPrivacy() {}

void CFSystemFunction::showNewsBlast(NewsBlastMode mode) {
    engine::logDetail("%s", __func__);
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void CFSystemFunction::endAnalytics() {}

void CFSystemFunction::makeToast(const std::string& text) {}

void CFSystemFunction::refreshDCIM(const std::string& path) {
    engine::logDetail("%s", __func__);
    SystemFunctionManager::getInstance()->refreshDCIM(path);
}

void CFSystemFunction::rating() { SystemFunctionManager::getInstance()->rating(); }

void CFSystemFunction::go2MarketDetail(const std::string& packageName) {
    SystemFunctionManager::getInstance()->go2MarketDetail(packageName);
}

void CFSystemFunction::contactUs() { SystemFunctionManager::getInstance()->contactUs(); }

void CFSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& assetPath) {
    SystemFunctionManager::getInstance()->sendEmailAndAssetPic(subject, body, assetPath);
}

void CFSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& filePath) {
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}

float CFSystemFunction::densityScale() { return SystemFunctionManager::getInstance()->densityScale(); }

void CFSystemFunction::rateUs() { SystemFunctionManager::getInstance()->rateUs(); }

// On the desktop this also creates the pictures folder when it is missing, which is why
// saveToAlbum only has to make the album folder itself.
std::string CFSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }
