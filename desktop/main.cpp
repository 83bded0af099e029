// The hotdog program: reads the command line, opens a backend and runs the application, either
// interactively or under an automation script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "Host.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/platform/HostPaths.h"
#include "engine/scene/Director.h"

#ifndef HOTDOG_VERSION
#define HOTDOG_VERSION "0.0.0"
#endif
#ifndef HOTDOG_DEFAULT_ASSETS
#define HOTDOG_DEFAULT_ASSETS "Resources"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

bool readScript(const std::string& name, std::string& text, std::string& error) {
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + name;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    hotdog::Options options;
    std::string error;
    if (!hotdog::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "hotdog: %s\n%s", error.c_str(), hotdog::usageText());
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

    hotdog::setupStorage(options.dataDir,
                         options.assetsDir.empty() ? std::string(HOTDOG_DEFAULT_ASSETS) : options.assetsDir);
    engine::HostPaths::setPicturesPath(options.picturesDir.empty() ? engine::HostPaths::defaultPicturesPath()
                                                                   : options.picturesDir);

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
            status = app->run(*backend);
        }
        std::cout.flush();
        engine::Director::destroyInstance();
    }
    return status;
}
