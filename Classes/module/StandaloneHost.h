// StandaloneHost: the bridge's half for a game that is a program of its own (the desktop
// program, the browser page) rather than part of an Android app: what that program tells the
// bridge about its host.
//
// DOES: keep the headless flag, the pictures folder (the desktop's "external storage") and the
// handlers that show an alert, follow a host call and offer an album copy; print the
// machine-readable lines of host calls ("@alert TEXT", "@host NAME") on standard output.
// DOES NOT: open windows itself (the program's alert handler does, so the game needs no SDL).
#pragma once

#include <functional>
#include <string>

class StandaloneHost {
public:
    struct Config {
        /// No window: alerts are printed as "@alert TEXT" instead of shown.
        bool headless = false;
        /// Folder that album copies go under (the host finds it); empty: no album copies.
        std::string picturesDir;
        /// Shows an alert in windowed mode (for example a native message box); when empty the
        /// alert is printed as in headless mode.
        std::function<void(const std::string& message)> alertHandler;
        /// Called after each "@host NAME" line (the browser host opens the more-games link);
        /// may be empty.
        std::function<void(const std::string& name)> hostCallHandler;
        /// Called with the path of every album copy written (the browser host offers it as a
        /// download); may be empty.
        std::function<void(const std::string& path)> albumCopyHandler;
    };

    /// Replaces the configuration; call before the game starts.
    static void configure(Config config);
    /// The configuration in effect.
    static const Config& config();
    /// The configured pictures folder without a trailing '/'; made when missing. Empty when
    /// none is configured.
    static std::string picturesDir();

    /// Prints "@alert TEXT" (newlines written as \n, so one alert stays one line).
    static void printAlert(const std::string& message);
    /// Prints "@host NAME".
    static void printHostCall(const char* name);
};
