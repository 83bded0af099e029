/*
 * Passes the game's requests to the host through the SystemFunctionManager singleton and adds one
 * job of its own, saving pictures to an album. That job asks the host for its storage folder,
 * claims an unused file name, writes the JPEG over the claimed file, reports the result and then
 * calls refreshDCIM. The other methods forward their arguments, log first, or do nothing. No state
 * is held here, so whatever lasts between calls lives in the manager.
 */
#include "Classes/module/CFSystemFunction.h"

#include <unistd.h>

#include "Classes/module/AlbumFile.h"
#include "Classes/module/SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

// The image writer replaces the claimed empty file through a temporary name and a rename, so
// the album holds the complete picture or nothing.
bool writeJpeg(engine::Image* image, const std::string& path) {
    // A null image counts as a failed write, so saveToAlbum() removes the claimed file and reports
    // false.
    return image && image->saveToFile(path, engine::Image::Format::JPEG);
}

}  // namespace

// Like the other forwarders, it fetches the manager on each call instead of keeping a pointer,
// which would dangle once the manager is destroyed.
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

// Everything runs before the call returns, including the callback, so the image only has to live
// that long. An empty callback is allowed; it is tested each time because calling an empty
// std::function throws.
void CFSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                                   const std::string& albumName) {
    std::string storage = getSDCardPath();
    if (storage.empty()) {
        // Without a storage path the album would land at the root of the file system.
        engine::log("saveToAlbum: no picture storage path, nothing saved");
        if (callback) callback(false);
        return;
    }
    std::string folder = storage + "/" + albumName;
    hotdog::makeAlbumFolder(folder);  // a failure shows up as a failed claim below
    int64_t milliseconds = hotdog::albumClockMilliseconds();
    // The claimed name can be later than the clock. If the time is 5000 and 5000.jpg and 5001.jpg
    // exist, path ends in 5002.jpg, so the returned path must be used from here on.
    std::string path = hotdog::claimAlbumFile(folder, milliseconds);
    bool saved = false;
    if (path.empty()) {
        engine::log("saveToAlbum: cannot create a file in %s", folder.c_str());
        path = folder + "/" + std::to_string(milliseconds) + ".jpg";
    } else {
        saved = writeJpeg(image, path);
        // The claim created this file, so a failed write has to delete it or an empty picture
        // would remain in the album.
        if (!saved) ::unlink(path.c_str());  // drop the claimed empty file
    }
    // The result is reported before the host is told about the path, so the callback cannot rely
    // on the picture being indexed yet.
    if (callback) callback(saved);
    refreshDCIM(path);
}

void CFSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }

void CFSystemFunction::showPrivacy() {}

// The mode stays here: the manager's doNewsBlast() takes no argument.
void CFSystemFunction::showNewsBlast(NewsBlastMode mode) {
    engine::log("%s", __func__);
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void CFSystemFunction::endAnalytics() {}

void CFSystemFunction::makeToast(const std::string& text) {}

void CFSystemFunction::refreshDCIM(const std::string& path) {
    engine::log("%s", __func__);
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

// saveToAlbum() takes an empty result to mean that there is no place to save.
std::string CFSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }
