// The hotdog program: reads the command line, starts the game through the desktop host and runs
// it, either interactively or under an automation script.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "DemoTour.h"
#include "HostSession.h"
#include "InstallLayout.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/base/Log.h"

#ifndef HOTDOG_VERSION
#define HOTDOG_VERSION "0.0.0"
#endif
#ifndef HOTDOG_DEFAULT_ASSETS
#define HOTDOG_DEFAULT_ASSETS "Resources"
#endif
#ifndef HOTDOG_DEFAULT_ICON
#define HOTDOG_DEFAULT_ICON ""
#endif

namespace {

constexpr int EXIT_USAGE = 2;

// Reads at most ScriptParser::kMaxScriptBytes, so that an endless input (/dev/zero, a pipe
// that never ends) is refused instead of filling memory.
bool readScript(const std::string& name, std::string& text, std::string& error) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (name != "-") {
        file.open(name, std::ios::binary);
        if (!file) {
            error = "cannot read the script " + name;
            return false;
        }
        in = &file;
    }
    const std::size_t limit = engine::ScriptParser::kMaxScriptBytes;
    text.assign(limit + 1, '\0');
    in->read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad()) {
        error = "cannot read the script " + name;
        return false;
    }
    if (text.size() > limit) {
        error = "the script " + name + " is longer than " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

// The demo plays in the window when there is a display to show it on.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// A fresh folder for a demo's data or pictures, so that it never touches the player's
// favourites and settings; removed when the demo ends. Empty when none can be made.
std::string makeScratchFolder() {
    char pattern[] = "/tmp/hotdog-demo-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    hotdog::Options options;
    std::string error;
    if (!hotdog::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "hotdog: %s (see hotdog --help)\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options.help) {
        if (hotdog::writeUsage(stdout)) return 0;
        std::fprintf(stderr, "hotdog: cannot write the usage text: %s\n", std::strerror(errno));
        return 1;
    }
    // The log's details (the game's markers, "excute menu click!", …) go to the log file and to
    // the terminal only when asked for; warnings reach the terminal unless told to keep quiet.
    engine::setLogEcho(options.quiet     ? engine::LogEcho::Nothing
                       : options.verbose ? engine::LogEcho::Everything
                                         : engine::LogEcho::Warnings);
    if (options.version) {
        std::printf("%s %s\n", hotdog::HostDefaults::kProgramName, HOTDOG_VERSION);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fprintf(stderr, "hotdog: cannot write the version: %s\n", std::strerror(errno));
        return 1;
    }

    // Installed, the assets lie beside the program; run from the build tree, in the build tree.
    const hotdog::InstallLayout layout = hotdog::InstallLayout::find(
        hotdog::InstallLayout::programFile(argc > 0 ? argv[0] : nullptr),
        hotdog::InstallLayout{HOTDOG_DEFAULT_ASSETS, HOTDOG_DEFAULT_ICON});
    const std::string assetsDir = options.assetsDir.empty() ? layout.assetsDir : options.assetsDir;
    if (!hotdog::checkFolders(assetsDir, options.script, options.dataDir, error)) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        return EXIT_USAGE;
    }

    // The whole script is read and checked before anything runs, so that a typo on the last
    // line does not cost a half-finished run.
    std::vector<engine::ScriptCommand> commands;
    const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
    if (!options.script.empty()) {
        std::string text;
        if (!readScript(options.script, text, error)) {
            std::fprintf(stderr, "hotdog: %s\n", error.c_str());
            return EXIT_USAGE;
        }
        if (!engine::ScriptParser::parse(text, commands, error)) {
            std::fprintf(stderr, "hotdog: %s: %s\n", scriptName.c_str(), error.c_str());
            return EXIT_USAGE;
        }
    }

    const bool demo = !options.demoDir.empty();
    std::string scratch;
    if (demo && (options.dataDir.empty() || options.picturesDir.empty())) {
        scratch = makeScratchFolder();
        if (scratch.empty()) {
            std::fprintf(stderr, "hotdog: cannot make a temporary folder for the demo's data\n");
            return 1;
        }
        if (options.dataDir.empty()) options.dataDir = scratch + "/data";
        if (options.picturesDir.empty()) options.picturesDir = scratch + "/pictures";
    }

    hotdog::HostSession::Config config;
    config.headless = options.headless || (demo && !hasDisplay());
    config.alertBoxes = !demo;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.dataDir = options.dataDir;
    config.picturesDir = options.picturesDir;
    config.assetsDir = assetsDir;
    config.iconFile = layout.iconFile;
    config.logFile = true;
    hotdog::HostSession session;
    if (!session.start(config, error)) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        return session.broughtForward() ? 0 : 1;
    }
    int status = 0;
    if (demo) {
        std::unique_ptr<engine::ScriptDriver> driver = session.makeScriptDriver();
        hotdog::DemoTour tour(*driver, options.demoDir);
        if (tour.run(error)) {
            std::fprintf(stderr, "hotdog: the demo wrote %zu shots into %s\n", tour.shots().size(),
                         options.demoDir.c_str());
        } else {
            std::fprintf(stderr, "hotdog: %s\n", error.c_str());
            status = 1;
        }
    } else if (!options.script.empty()) {
        std::unique_ptr<engine::ScriptDriver> driver = session.makeScriptDriver();
        driver->setShotsFolder(options.shotsDir);
        status = driver->run(commands, error);
        if (status != 0) std::fprintf(stderr, "hotdog: %s: %s\n", scriptName.c_str(), error.c_str());
    } else {
        status = session.run();
    }
    session.shutdown();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return status;
}
