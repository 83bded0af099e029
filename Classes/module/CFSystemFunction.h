// CFSystemFunction: what the game asks of its host (the Android activity, or the desktop
// program): alerts, the more-games page, the news blast, album copies of pictures.
//
// DOES: forward each call to SystemFunctionManager; save a picture as a JPEG into an album
// folder under the host's picture storage and report the result.
// DOES NOT: keep state (make one on the stack for a single call), or keep the pictures it saves.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

/// Kinds of news blast; the game only asks for the default one.
enum NewsBlastMode {
    NewsBlastModeDefault = 0,
};

class CFSystemFunction {
public:
    /// The album folder the game's screens save their copies into.
    static constexpr const char* kAlbumName = "hot dog";

    CFSystemFunction() = default;
    ~CFSystemFunction() = default;

    /// Opens the host's mail composer with subject and body.
    virtual void sendEmail(const std::string& subject, const std::string& body);
    /// Shows message in a native alert of the host.
    virtual void popAlertDialog(const std::string& message);
    /// True when the host reports a network connection (true when it cannot be asked).
    virtual bool checkNetworkAvailable();
    /// True when the host runs on a tablet (true when it cannot be asked).
    virtual bool isTablet();
    /// Writes image as a JPEG "MILLISECONDS.jpg" into getSDCardPath() + "/" + albumName, calls
    /// callback at once with true exactly when the complete file was written, then has the host
    /// index the new file. The image stays the caller's.
    virtual void saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                             const std::string& albumName);
    /// Opens the host's more-games page.
    virtual void showMoreGame();
    /// Does nothing at this level.
    virtual void showPrivacy();
    /// Asks the host for the news blast; every mode makes the same request.
    virtual void showNewsBlast(NewsBlastMode mode);
    /// Does nothing: the analytics session ends through Analytics::endSession().
    virtual void endAnalytics();
    /// Does nothing at this level.
    virtual void makeToast(const std::string& text);
    /// Has the host's picture index pick up the file at path.
    virtual void refreshDCIM(const std::string& path);
    /// Opens the host's rating page.
    virtual void rating();
    /// Opens the store page of packageName.
    virtual void go2MarketDetail(const std::string& packageName);
    /// Opens the host's contact page.
    virtual void contactUs();
    /// Mail with an app asset attached.
    virtual void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                      const std::string& assetPath);
    /// Mail with a file attached.
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& filePath);
    /// The host's display density scale (0 when it cannot be asked).
    virtual float densityScale();
    /// Opens the host's rating page through its rate-us call.
    virtual void rateUs();

    /// The host's picture storage folder (the external storage on Android); empty when unknown.
    std::string getSDCardPath();
};
