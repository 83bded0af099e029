// ScriptDriver: runs an automation script against the application, frame by frame.
//
// DOES: launch the application on a backend, then run the commands: frames with a fixed step
// of 1/60 s, touches in design points through the director's dispatcher (touch id 0), the back
// key, the background and foreground hooks, tree dumps and settings to standard output, shots
// through a hook the render module installs.
// DOES NOT: parse (ScriptParser does) or know where settings live (a provider is given).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptParser.h"

namespace engine {

class Application;
class Backend;

/// Drives one script run.
class ScriptDriver {
public:
    /// Writes the current frame to a PNG at path; false when it could not.
    using ShotHandler = std::function<bool(const std::string& path)>;
    /// Every settings key and its value as text, sorted by key.
    using SettingsProvider = std::function<std::vector<std::pair<std::string, std::string>>()>;

    /// out receives the @ lines; the application and backend must outlive the driver.
    ScriptDriver(Application& app, Backend& backend, std::ostream& out);
    /// Folder of the shots (created when missing).
    void setShotsFolder(const std::string& folder) { _shotsFolder = folder; }
    void setShotHandler(ShotHandler handler) { _shotHandler = std::move(handler); }
    void setSettingsProvider(SettingsProvider provider) { _settingsProvider = std::move(provider); }
    /// Seconds per frame (1/60 unless told).
    void setFrameStep(double seconds) { _step = seconds; }

    /// Runs the commands; returns 0, or 2 with error set ("line N: message") when a command
    /// fails (a shot that cannot be written, a missing shot handler).
    int run(const std::vector<ScriptCommand>& commands, std::string& error);
    /// Runs one frame (events, then the director's frame).
    void frame();
    /// Runs n frames.
    void frames(long n);

    /// The shot hook installed by default by the render module (null until then).
    static ShotHandler& defaultShotHandler();

private:
    void touch(int phase, double x, double y);
    Application& _app;
    Backend& _backend;
    std::ostream& _out;
    std::string _shotsFolder = ".";
    ShotHandler _shotHandler;
    SettingsProvider _settingsProvider;
    double _step = 1.0 / 60.0;
};

}  // namespace engine
