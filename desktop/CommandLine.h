// CommandLine: the options of the hotdog program.
#pragma once

#include <cstdio>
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
    bool quiet = false;       // no log line on the terminal, not even a warning
    bool verbose = false;     // every log line on the terminal, details too
    bool help = false;
    bool version = false;
};

/// Parses argv; on error returns false with a message for standard error.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error);

/// Checks what the options name on disk: the assets folder must be a folder holding the game's
/// own folders (HostDefaults::kAssetFolders), the script (unless "-") must not be a folder, and
/// a data folder given (dataDir not empty) must be, or be made, a folder this user can write
/// into. On error returns false with a message for standard error.
bool checkFolders(const std::string& assetsDir, const std::string& script, const std::string& dataDir,
                  std::string& error);

/// The usage text of --help.
const char* usageText();

/// Writes the usage text to out; false when it could not be written whole (a full disk, a
/// closed pipe), which the program reports with a failing status.
bool writeUsage(std::FILE* out);

}  // namespace hotdog
