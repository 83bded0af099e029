// HostSession: the game started on the desktop, as the hotdog program and the game tests run it.
//
// DOES: set up storage (data folder, assets, settings; a write past the file-size limit fails
// instead of ending the process; the data folder held against a second game; leftover temporary
// files of interrupted saves removed from every folder the game writes into), the platform bridge (pictures folder,
// alerts), sound, the backend (a window, or offscreen with the EGL context) and the game; hand
// out a script driver whose shots the render module writes; run the game interactively; and
// bring the window forward when a second start on the same data folder asks; shut all of it
// down in one order (game, director and renderer, sound, settings, files,
// backend, bridge).
// DOES NOT: parse the command line, read scripts, or capture output (its callers do).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BringForward.h"
#include "DataFolderLock.h"
#include "HostDefaults.h"
#include "HostFolders.h"
#include "LogFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"

namespace engine {
class ScriptDriver;
}  // namespace engine

namespace hotdog {

/// One run of the game; at most one at a time in a process (the engine's state is global).
class HostSession {
public:
    /// What to start.
    struct Config {
        /// Offscreen, no window and no sound device; "@alert" lines instead of message boxes.
        bool headless = false;
        /// Frame size in pixels.
        int width = HostDefaults::kFrameWidth;
        int height = HostDefaults::kFrameHeight;
        /// Window only: cover the screen.
        bool fullscreen = false;
        /// --data and --pictures; empty: the defaults of HostFolders.
        std::string dataDir;
        std::string picturesDir;
        /// Folder of the game's pictures, sounds and fonts; empty: the working folder.
        std::string assetsDir;
        /// Window only: the PNG shown as the window's icon; empty: none.
        std::string iconFile;
        /// Window only: the host's alerts in message boxes, which wait for a click; false:
        /// printed as "@alert" lines (the self-playing demo, which nobody answers).
        bool alertBoxes = true;
        /// False: the screen is drawn only when its pixels are read (tests that mostly read
        /// trees and files). The program draws every frame.
        bool drawEveryFrame = true;
        /// Keep the log in a file of the state folder (HostFolders), the last few runs with it.
        bool logFile = false;
    };

    HostSession() = default;
    /// Shuts down what is still up.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    /// Sets everything up and launches the game. False with error set ("cannot open the window
    /// screen", "the application did not start", "the data folder DATA is in use by another
    /// running game") when it cannot; what was set up stays until shutdown. A start with a
    /// window on a folder another game holds asks that game to bring its window forward
    /// instead; when it did, broughtForward() is true (and error says so).
    bool start(const Config& config, std::string& error);
    /// True when start found the game already running and brought its window forward.
    bool broughtForward() const { return _broughtForward; }
    /// The folders in use (after start).
    const HostFolders& folders() const { return _folders; }
    /// The game's application, or null before start or when no backend opened.
    engine::Application* application() const { return _app.get(); }
    /// The backend, or null before start.
    engine::Backend* backend() const { return _backend.get(); }
    /// A script driver for the running game (null without one): shots are written by the render
    /// module, `settings` lists the settings store. Owned by the caller; must go before shutdown.
    std::unique_ptr<engine::ScriptDriver> makeScriptDriver() const;
    /// Runs the game with the backend's clock until it ends or the window closes (a headless
    /// run keeps to the wall clock); the exit status.
    int run();
    /// Ends the session; safe to call twice.
    void shutdown();

    /// Every folder the game writes into: data, thumbnails, linked programs, album (after start).
    std::vector<std::string> foldersWrittenInto() const;

    /// Every settings key with its value as text, sorted by key.
    static std::vector<std::pair<std::string, std::string>> settingsLines();

private:
    void setUpStorage(const Config& config);
    void removeLeftoverTemporaryFiles() const;
    void setUpBridgeAndSound(const Config& config);
    bool openBackend(const Config& config, std::string& error);

    HostFolders _folders;
    /// Lets a second start with a window reach this game's window.
    void openDoorForSecondStarts(const Config& config);

    DataFolderLock _dataLock;
    LogFile _logFile;
    BringForward _door;
    bool _broughtForward = false;
    std::unique_ptr<engine::Backend> _backend;
    std::unique_ptr<engine::Application> _app;
    bool _up = false;
};

}  // namespace hotdog
