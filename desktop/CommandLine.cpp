/*
 * Turns the arguments into an Options value, writes the help text and checks the folders the
 * options name. parseCommandLine walks argv once and touches no disk; it stores values as it meets
 * them and looks for options that contradict each other only after the last one. checkFolders is a
 * separate step that works on plain paths, since it may create the data folder. Both report a
 * failure by returning false with one sentence in error and print nothing themselves. After a
 * failed parse the Options value may be half filled, so it must not be used.
 */
#include "CommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <cstdlib>
#include <cstring>

namespace hotdog {

namespace {

// Cuts at the first 'x', so "1136x640" gives "1136" and "640", while "1136x640x2" leaves "640x2"
// for the height and fails on its second 'x'. w and h can be changed even when the answer is
// false.
bool parseSize(const std::string& text, int& w, int& h) {
    // WxH with two positive whole numbers, nothing else; a larger frame than kMaxFrameSide
    // takes gigabytes and seconds a frame in software rendering.
    std::size_t x = text.find('x');
    // Refuses a missing 'x', an empty width ("x640") and an empty height ("1136x").
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto whole = [](const std::string& s, int& out) {
        // At most five digits keeps the number within 99999, so atoi below cannot overflow; the
        // real limit is tested after it.
        if (s.empty() || s.size() > 5) return false;
        // Checking each character refuses signs, spaces and decimals, which atoi would partly
        // accept: "+80" and "80.5" both fail here.
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::atoi(s.c_str());
        // Zero passes the digit test and is stopped here, as is 8193; 8192 itself is accepted.
        return out >= 1 && out <= kMaxFrameSide;
    };
    return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h);
}

}  // namespace

const char* usageText() {
    // The frame limit and the default size are typed out in this text, while the program takes
    // them from kMaxFrameSide and HostDefaults. Change them in both places together, and add a
    // line here for each new option.
    return "usage: hotdog [--headless] [--size WxH] [--data DIR] [--pictures DIR] [--assets DIR]\n"
           "              [--script FILE|-] [--shots DIR] [--demo DIR] [--fullscreen]\n"
           "              [-v|--verbose] [-q|--quiet] [-h|--help] [--version]\n"
           "\n"
           "  --headless       render offscreen, open no window and no sound device\n"
           "  --size WxH       frame size in pixels, each side up to 8192 (default 1136x640)\n"
           "  --data DIR       writable folder: captures, favourites, settings, and the log\n"
           "                   in DIR/.state (default $XDG_DATA_HOME/hotdog, else\n"
           "                   ~/.local/share/hotdog, and the log in $XDG_STATE_HOME/hotdog,\n"
           "                   else ~/.local/state/hotdog)\n"
           "  --pictures DIR   pictures folder; album copies go into its \"hot dog\" folder\n"
           "                   (default $XDG_PICTURES_DIR, else ~/Pictures)\n"
           "  --assets DIR     folder of the game's pictures, sounds and fonts\n"
           "  --script FILE|-  run an automation script (- reads standard input), then end;\n"
           "                   the clock steps 1/60 s per frame\n"
           "  --shots DIR      folder for the script's shot command (default: the current folder)\n"
           "  --demo DIR       play a whole game by itself, writing a shot of every screen\n"
           "                   into DIR (in the window, or offscreen without a display;\n"
           "                   on fresh data and pictures folders unless given)\n"
           "  --fullscreen     cover the whole screen\n"
           "  -v, --verbose    print every log line on standard error, not only warnings\n"
           "  -q, --quiet      print no log line on standard error, not even warnings (errors\n"
           "                   of the options and of a script still are); the log file and\n"
           "                   standard output are the same either way\n"
           "  -h, --help       show this text\n"
           "  --version        show the version\n";
}

bool parseCommandLine(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only long options are split at '='. The first '=' counts, so "--data=a=b" becomes the
        // option "--data" with the value "a=b".
        if (arg.rfind("--", 0) == 0) {
            std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                // A flag of its own, because an empty value does not tell "--headless=" from
                // "--headless": the first is refused, the second is fine.
                hasInlineValue = true;
            }
        }
        // Fetches the value of the current option from either spelling, "--size=800x600" or
        // "--size 800x600". Just two dashes mark the next argument as an option, so the single "-"
        // of "--script -" still counts as a value. A value that does begin with "--" can be given
        // with '='.
        auto takeValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
            } else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) == 0) {
                // "--data --headless" forgot the folder; taking the next option as one would
                // hide the mistake.
                error = "option " + arg + " needs a value, not the option '" + argv[i + 1] + "'";
                return false;
            } else if (i + 1 < argc) {
                // Moves the loop's own index past the value, so that the loop does not read it as
                // an option on its next turn.
                out = argv[++i];
            } else {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Catches "--data=" and a quoted empty argument alike. Empty means "not given" in the
            // folder and script fields of Options, so letting one through would quietly select the
            // default.
            if (out.empty()) {
                error = "option " + arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        // The counterpart for switches: it sets the error itself, so a branch only has to return.
        auto noValue = [&]() {
            if (hasInlineValue) error = "option " + arg + " takes no value";
            return !hasInlineValue;
        };
        if (arg == "--headless") {
            if (!noValue()) return false;
            o.headless = true;
        } else if (arg == "--fullscreen") {
            if (!noValue()) return false;
            o.fullscreen = true;
        } else if (arg == "--quiet" || arg == "-q") {
            if (!noValue()) return false;
            o.quiet = true;
        } else if (arg == "--verbose" || arg == "-v") {
            if (!noValue()) return false;
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!noValue()) return false;
            // Help and version are only noted and parsing goes on, so a bad option later on the
            // line still makes the whole parse fail.
            o.help = true;
        } else if (arg == "--version") {
            if (!noValue()) return false;
            o.version = true;
        } else if (arg == "--size") {
            std::string s;
            if (!takeValue(s)) return false;
            if (!parseSize(s, o.width, o.height)) {
                error = "bad --size '" + s + "' (expected WxH, each side from 1 to " + std::to_string(kMaxFrameSide) +
                        ", e.g. 1136x640)";
                return false;
            }
        } else if (arg == "--data") {
            // The value goes straight into the options, so when an option is repeated the last one
            // wins.
            if (!takeValue(o.dataDir)) return false;
        } else if (arg == "--pictures") {
            if (!takeValue(o.picturesDir)) return false;
        } else if (arg == "--assets") {
            if (!takeValue(o.assetsDir)) return false;
        } else if (arg == "--script") {
            if (!takeValue(o.script)) return false;
        } else if (arg == "--shots") {
            if (!takeValue(o.shotsDir)) return false;
        } else if (arg == "--demo") {
            if (!takeValue(o.demoDir)) return false;
        } else {
            // Quotes argv[i] rather than arg, so the message shows the argument as typed, with any
            // "=value" that was cut off above. A bare word with no dashes ends up here too.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    // Tested after the loop so that the order of the two options makes no difference.
    if (o.quiet && o.verbose) {
        error = "--quiet and --verbose ask for opposite things";
        return false;
    }
    if (!o.demoDir.empty() && !o.script.empty()) {
        error = "--demo plays by itself and cannot run a --script as well";
        return false;
    }
    return true;
}

bool writeUsage(std::FILE* out) {
    const std::string text = usageText();
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The flush comes first in the condition so that it runs even after a short write. Buffered
    // text may meet a full disk only at this point, so a complete fwrite alone does not prove that
    // the text arrived.
    return std::fflush(out) == 0 && written && !std::ferror(out);
}

namespace {

// A folder of assets holds the game's own folders; without them the game would start on a
// black screen with a line for every picture it cannot read.
bool checkAssets(const std::string& assetsDir, std::string& error) {
    // stat follows symbolic links, so a link to a folder passes as a folder here and in the checks
    // below.
    struct stat info;
    if (::stat(assetsDir.c_str(), &info) != 0) {
        error = "the assets folder '" + assetsDir + "' does not exist";
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "the assets folder '" + assetsDir + "' is not a folder";
        return false;
    }
    // Gathers all the absent folders before failing, so one message names them together, in the
    // form "a/, b/".
    std::string missing;
    for (const char* folder : HostDefaults::kAssetFolders) {
        const std::string path = assetsDir + "/" + folder;
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) missing += std::string(missing.empty() ? "" : ", ") + folder + "/";
    }
    if (!missing.empty()) {
        error = "the assets folder '" + assetsDir + "' does not hold the game's pictures and sounds (no " + missing + ")";
        return false;
    }
    return true;
}

// A data folder named on the command line is the player's choice: one that cannot be used ends
// the start, where the default folder's fault only keeps the settings in memory.
bool checkData(const std::string& dataDir, std::string& error) {
    std::error_code ec;
    // The result is judged by ec and not by the return value, which is also false when the folder
    // already exists.
    std::filesystem::create_directories(dataDir, ec);
    struct stat info;
    if (ec || ::stat(dataDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "the data folder '" + dataDir + "' cannot be used: " +
                (ec ? ec.message() : std::string("it is not a folder"));
        return false;
    }
    // Making a file in a folder takes both write and search permission, hence the two flags.
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder '" + dataDir + "' cannot be used: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool checkFolders(const std::string& assetsDir, const std::string& script, const std::string& dataDir,
                  std::string& error) {
    // The assets come first because this check changes nothing on disk: with a wrong assets folder
    // the start fails before a data folder is created.
    if (!checkAssets(assetsDir, error)) return false;
    if (!dataDir.empty() && !checkData(dataDir, error)) return false;
    struct stat info;
    // Only a folder is refused here. A script path that cannot be found passes this check, and "-"
    // is not looked up because it stands for standard input.
    if (!script.empty() && script != "-" && ::stat(script.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "the script '" + script + "' is a folder, not a file";
        return false;
    }
    return true;
}

}  // namespace hotdog
