// The hotdog page's program: reads the options the page passes (the same as the desktop
// program's: --size WxH, --script FILE), tells the page the picture density that frame wants
// and waits for it to get the browser ready (that density's first pictures fetched, fonts
// loaded, the data folder loaded from IndexedDB), then starts the game in the animation frames
// or runs the script and reports its end on the console.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "CommandLine.h"
#include "WebHost.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/render/Density.h"

namespace {

constexpr int EXIT_USAGE = 2;

struct Pending {
    hotdog::Options options;
    std::vector<engine::ScriptCommand> commands;
    bool fixedSize = false;
};

Pending g_pending;
hotdog::WebHost g_host;

EM_JS(void, hotdog_web_prepare, (int density), { Module["hotdogPage"].prepare(density); });
// True when the address gave the size (?size=WxH): the canvas keeps it; otherwise the page
// passed the window's size and the canvas follows the window.
EM_JS(int, hotdog_web_size_is_fixed, (), { return Module["hotdogFixedSize"] ? 1 : 0; });
EM_JS(void, hotdog_web_script_ended, (int status), { Module["hotdogPage"].scriptEnded(status); });

bool readScript(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The picture density the game loads for a frame of this size, as the desktop would.
int densityFor(int width, int height) {
    const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    const engine::Size design = AppDelegate::designSizeFor(frame);
    return engine::Density::preferredFor(design.width > 0.f ? frame.width / design.width : 1.f);
}

}  // namespace

// The page calls this once the browser is ready (see hotdog_web_prepare), with the window's
// size in pixels then (the device may have been turned since the start), or 0 × 0 for the
// size of the options.
extern "C" EMSCRIPTEN_KEEPALIVE void hotdog_web_start(int width, int height) {
    hotdog::WebHost::Config config;
    config.width = g_pending.options.width;
    config.height = g_pending.options.height;
    if (!g_pending.fixedSize && width > 0 && height > 0) {
        config.width = width;
        config.height = height;
    }
    config.fixedSize = g_pending.fixedSize;
    std::string error;
    if (!g_host.start(config, error)) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        hotdog_web_script_ended(1);
        return;
    }
    if (g_pending.options.script.empty()) {
        g_host.runInAnimationFrames();
        return;
    }
    // The whole script runs in this one call: frames step by 1/60 s whatever the browser's
    // clock, so the run is the same as the desktop's.
    int status = 0;
    {
        std::unique_ptr<engine::ScriptDriver> driver = g_host.makeScriptDriver();
        status = driver->run(g_pending.commands, error);
        if (status != 0) std::fprintf(stderr, "hotdog: %s: %s\n", g_pending.options.script.c_str(), error.c_str());
    }
    g_host.shutdown();
    hotdog_web_script_ended(status);
}

int main(int argc, char** argv) {
    std::string error;
    if (!hotdog::parseCommandLine(argc, argv, g_pending.options, error)) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        hotdog_web_script_ended(EXIT_USAGE);
        return EXIT_USAGE;
    }
    g_pending.fixedSize = hotdog_web_size_is_fixed() != 0;
    // The whole script is read and checked before anything runs, as on the desktop.
    if (!g_pending.options.script.empty()) {
        std::string text;
        if (!readScript(g_pending.options.script, text)) {
            std::fprintf(stderr, "hotdog: cannot read the script %s\n", g_pending.options.script.c_str());
            hotdog_web_script_ended(EXIT_USAGE);
            return EXIT_USAGE;
        }
        if (!engine::ScriptParser::parse(text, g_pending.commands, error)) {
            std::fprintf(stderr, "hotdog: %s: %s\n", g_pending.options.script.c_str(), error.c_str());
            hotdog_web_script_ended(EXIT_USAGE);
            return EXIT_USAGE;
        }
    }
    hotdog_web_prepare(densityFor(g_pending.options.width, g_pending.options.height));
    return 0;
}
