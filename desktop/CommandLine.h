// CommandLine: the options of the hotdog program.
#pragma once

#include <string>

#include "HostDefaults.h"

namespace hotdog {

/// The largest frame side --size accepts (pixels).
constexpr int kMaxFrameSide = 8192;

/// What the command line asked for.
struct Options {
    bool headless = false;
    int width = HostDefaults::kFrameWidth;
    int height = HostDefaults::kFrameHeight;
    std::string dataDir;      // empty: the desktop default
    std::string picturesDir;  // empty: the desktop default
    std::string assetsDir;    // empty: the built-in default
    std::string script;       // empty: no script; "-": standard input
    std::string shotsDir = ".";
    std::string demoDir;      // empty: no demo; else the self-playing demo's shots go here
    bool fullscreen = false;
    bool quiet = false;       // the log's lines kept off the terminal
    bool help = false;
    bool version = false;
};

/// Parses argv; on error returns false with a message for standard error.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error);

/// Checks what the options name on disk: the assets folder must be a folder, and the script
/// (unless "-") must not be one. On error returns false with a message for standard error.
bool checkFolders(const std::string& assetsDir, const std::string& script, std::string& error);

/// The usage text of --help.
const char* usageText();

}  // namespace hotdog
