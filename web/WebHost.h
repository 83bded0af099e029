// WebHost: the game started in the browser, as the page and the browser tests run it.
//
// DOES: set up storage (assets in the page's package at /Resources, the data folder /data kept
// in the browser's IndexedDB (engine/storage/FileStore), settings in local storage), the platform bridge (alerts as an
// in-page message, album copies offered as downloaded JPEGs, more games as a link), Web Audio,
// the canvas backend and the game; run it one animation frame at a time, or hand out a script
// driver whose shots the render module writes and the page passes on; answer the game's
// questions about pictures still coming (PictureSupply) from the packs the page has written,
// and tell the page each screen shown and those it can open, whose packs it fetches ahead;
// shut down in one order.
// DOES NOT: load the page's files (the page does) or parse the command line.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/web/WebBackend.h"

namespace engine {
class Director;
class Scene;
class ScriptDriver;
}  // namespace engine

namespace hotdog {

/// One run of the game in the page.
class WebHost {
public:
    /// What to start.
    struct Config {
        /// The canvas size in pixels at start-up.
        int width = 0;
        int height = 0;
        /// Keep the canvas at exactly width × height (scripts and tests); otherwise it follows
        /// the window.
        bool fixedSize = false;
    };

    /// The folders of the page's file system.
    static constexpr const char* kAssets = "/Resources";
    static constexpr const char* kData = "/data";
    static constexpr const char* kAlbum = "/album";
    static constexpr const char* kShots = "/shots";

    ~WebHost();
    /// Sets everything up and launches the game; false with error set when it cannot.
    bool start(const Config& config, std::string& error);
#ifdef HOTDOG_WEB_AUTOMATION
    /// A script driver for the running game: shots go to kShots and to the page. Owned by the
    /// caller; must go before shutdown. Only in a module built for tests.
    std::unique_ptr<engine::ScriptDriver> makeScriptDriver() const;
#endif
    /// Hands the game to the browser's animation frames; returns at once.
    void runInAnimationFrames();
    /// One animation frame: events, then the game's frame; ends the run when the game ended.
    void animationFrame();
    /// Ends the session; safe to call twice.
    void shutdown();

private:
    /// Follows the running screen: tells the page its layer's name and those of the screens
    /// it can open.
    void followScreen(const engine::Director& director);

    std::unique_ptr<engine::WebBackend> _backend;
    std::unique_ptr<engine::Application> _app;
    bool _up = false;
    bool _firstFrameTold = false;
    /// The running screen's layer.
    std::string _screen;
    /// The last scene whose screen was found: its children are not looked through again. A new
    /// scene is always made while the one before it still runs, so it never has this address.
    const engine::Scene* _followedScene = nullptr;
};

}  // namespace hotdog
