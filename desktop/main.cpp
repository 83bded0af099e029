// The hotdog program: reads the command line, opens a backend and runs the application, either
// interactively or under an automation script.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Host.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"

#ifndef HOTDOG_VERSION
#define HOTDOG_VERSION "0.0.0"
#endif
#ifndef HOTDOG_DEFAULT_ASSETS
#define HOTDOG_DEFAULT_ASSETS "Resources"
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

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) would otherwise end the game at once with
    // SIGXFSZ; ignored, it fails with EFBIG and is reported like any failed write: the game
    // goes on, the settings stay in memory, the picture is absent.
    std::signal(SIGXFSZ, SIG_IGN);
    hotdog::Options options;
    std::string error;
    if (!hotdog::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "hotdog: %s (see hotdog --help)\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(hotdog::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hotdog %s\n", HOTDOG_VERSION);
        return 0;
    }

    const std::string assetsDir = options.assetsDir.empty() ? std::string(HOTDOG_DEFAULT_ASSETS) : options.assetsDir;
    if (!hotdog::checkFolders(assetsDir, options.script, error)) {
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

    hotdog::setupStorage(options.dataDir, assetsDir);
    hotdog::setupHost(options.headless, options.picturesDir);

    std::unique_ptr<engine::Backend> backend = hotdog::createBackend(options.headless, error);
    if (!backend) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        return 1;
    }
    engine::BackendConfig config;
    config.frameSize = engine::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    config.fullscreen = options.fullscreen;
    if (!backend->open(config)) {
        std::fprintf(stderr, "hotdog: cannot open the %s screen\n", options.headless ? "offscreen" : "window");
        return 1;
    }

    int status = 0;
    {
        std::unique_ptr<engine::Application> app = hotdog::createApplication();
        if (!app->launch(*backend)) {
            std::fprintf(stderr, "hotdog: the application did not start\n");
            status = 1;
        } else if (!options.script.empty()) {
            engine::ScriptDriver driver(*app, *backend, std::cout);
            driver.setShotsFolder(options.shotsDir);
            driver.setSettingsProvider(hotdog::settingsLines);
            status = driver.run(commands, error);
            if (status != 0) std::fprintf(stderr, "hotdog: %s: %s\n", scriptName.c_str(), error.c_str());
        } else {
            // Without a script even a headless run keeps to the wall clock.
            if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(backend.get())) headless->setRealTime(true);
            status = app->run(*backend);
        }
        std::cout.flush();
        engine::Director::destroyInstance();
    }
    hotdog::shutdownStorage();
    return status;
}
