// ScriptDriver: runs an automation script against the application, frame by frame.
//
// DOES: launch the application on a backend, then run the commands: frames with a fixed step
// of 1/60 s, touches in design points through the director's dispatcher (touch id 0), the back
// key, the background and foreground hooks, tree dumps and settings to standard output (through
// the output sink), shots through the function its host gives it; hold the run between two
// commands while its host asks (a browser page lets its event loop run there: the saved
// store's commits complete and the game's answers to them come before the next command).
// DOES NOT: parse (ScriptParser does), know where settings live (a provider is given) or how a
// frame becomes a picture (the shot handler does).
#pragma once

#include <functional>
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

    /// The application and backend must outlive the driver; the @ lines go to the OutputSink.
    ScriptDriver(Application& app, Backend& backend);
    /// Folder of the shots (created when missing).
    void setShotsFolder(const std::string& folder) { _shotsFolder = folder; }
    /// What `shot` calls; without one a shot is an error (a build without a renderer).
    void setShotHandler(ShotHandler handler) { _shotHandler = std::move(handler); }
    void setSettingsProvider(SettingsProvider provider) { _settingsProvider = std::move(provider); }
    /// Seconds per frame (1/60 unless told).
    void setFrameStep(double seconds) { _step = seconds; }

    /// run and resume return this when the hold check held the run: resume goes on.
    static constexpr int kHeld = -1;
    /// Asked after every command; true holds the run there. None: the run never stops.
    void setHoldCheck(std::function<bool()> check) { _holdCheck = std::move(check); }

    /// Runs the commands; returns 0, or 2 with error set ("line N: message") when a command
    /// fails (a shot that cannot be written, a missing shot handler), or kHeld.
    int run(const std::vector<ScriptCommand>& commands, std::string& error);
    /// Goes on with the commands of a held run from the one after the last run.
    int resume(std::string& error);
    /// Parses and runs script text (for tests that drive the game in-process); 2 with error set
    /// for a parse error or a failed command.
    int runText(const std::string& text, std::string& error);
    /// Runs one frame (events, then the director's frame).
    void frame();
    /// Runs n frames.
    void frames(long n);
    /// The script's input commands, each followed by its frame(s) as in a script.
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void keyBack();

private:
    void touch(int phase, double x, double y);
    std::string settingsBlock() const;
    int fail(const ScriptCommand& c, const std::string& message, std::string& error) const;
    /// Runs one command; 0, or 2 with error set.
    int runCommand(const ScriptCommand& c, std::string& error);
    std::function<bool()> _holdCheck;
    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
    bool _quit = false;
    Application& _app;
    Backend& _backend;
    std::string _shotsFolder = ".";
    ShotHandler _shotHandler;
    SettingsProvider _settingsProvider;
    double _step = 1.0 / 60.0;
};

}  // namespace engine
