// The hotdog page's program: reads the options the page passes (the same as the desktop
// program's: --size WxH, and --script FILE in a module built for tests), tells the page the
// picture density that frame wants and waits for it to get the browser ready (that density's
// first pictures fetched, fonts loaded, the data folder's entries read from IndexedDB), then
// starts the game in the animation frames or runs the script and reports its end on the
// console. A script is held between commands while the saved store is committing, so that the
// page's event loop completes the commit and the game's answer comes before the next command.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "CommandLine.h"
#include "WebHost.h"
#include "engine/render/Density.h"
#ifdef HOTDOG_WEB_AUTOMATION
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/storage/FileStore.h"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

struct Pending {
    hotdog::Options options;
#ifdef HOTDOG_WEB_AUTOMATION
    std::vector<engine::ScriptCommand> commands;
    std::unique_ptr<engine::ScriptDriver> driver;
#endif
    bool fixedSize = false;
};

Pending g_pending;
hotdog::WebHost g_host;

EM_JS(void, hotdog_web_prepare, (int density), { Module["hotdogPage"].prepare(density); });
// True when the address gave the size (?size=WxH): the canvas keeps it; otherwise the page
// passed the window's size and the canvas follows the window.
EM_JS(int, hotdog_web_size_is_fixed, (), { return Module["hotdogFixedSize"] ? 1 : 0; });
EM_JS(void, hotdog_web_script_ended, (int status), { Module["hotdogPage"].scriptEnded(status); });

#ifdef HOTDOG_WEB_AUTOMATION
// Asks again in a moment whether the store is done (hotdog_web_resume_script).
EM_JS(void, hotdog_web_resume_soon, (), {
    setTimeout(function() { Module["_hotdog_web_resume_script"](); }, 4);
});

bool readScript(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Ends the script run: the driver goes before the host's shutdown.
void endScript(int status, const std::string& error) {
    if (status != 0) std::fprintf(stderr, "hotdog: %s: %s\n", g_pending.options.script.c_str(), error.c_str());
    g_pending.driver.reset();
    g_host.shutdown();
    hotdog_web_script_ended(status);
}
#endif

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
#ifdef HOTDOG_WEB_AUTOMATION
    if (!g_pending.options.script.empty()) {
        // Frames step by 1/60 s whatever the browser's clock, so the run is the same as the
        // desktop's.
        g_pending.driver = g_host.makeScriptDriver();
        g_pending.driver->setHoldCheck([] { return engine::FileStore::isWaiting(); });
        const int status = g_pending.driver->run(g_pending.commands, error);
        if (status == engine::ScriptDriver::kHeld) hotdog_web_resume_soon();
        else endScript(status, error);
        return;
    }
#endif
    g_host.runInAnimationFrames();
}

#ifdef HOTDOG_WEB_AUTOMATION
// Goes on with a held script once the store has answered the game.
extern "C" EMSCRIPTEN_KEEPALIVE void hotdog_web_resume_script() {
    if (!g_pending.driver) return;
    if (engine::FileStore::isWaiting()) {
        hotdog_web_resume_soon();
        return;
    }
    std::string error;
    const int status = g_pending.driver->resume(error);
    if (status == engine::ScriptDriver::kHeld) hotdog_web_resume_soon();
    else endScript(status, error);
}
#endif

int main(int argc, char** argv) {
    std::string error;
    if (!hotdog::parseCommandLine(argc, argv, g_pending.options, error)) {
        std::fprintf(stderr, "hotdog: %s\n", error.c_str());
        hotdog_web_script_ended(EXIT_USAGE);
        return EXIT_USAGE;
    }
    g_pending.fixedSize = hotdog_web_size_is_fixed() != 0;
#ifdef HOTDOG_WEB_AUTOMATION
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
#endif
    hotdog_web_prepare(densityFor(g_pending.options.width, g_pending.options.height));
    return 0;
}
