#include "WebHost.h"

#include <emscripten.h>


#include "Classes/app/AppDelegate.h"
#include "Classes/base/PictureSupply.h"
#include "Classes/flow/SceneFlow.h"
#include "engine/audio/AudioEngine.h"
#ifdef HOTDOG_WEB_AUTOMATION
#include "engine/automation/ScriptDriver.h"
#endif
#include "engine/automation/TreeDump.h"
#include "engine/platform/Shutdown.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "Classes/module/StandaloneHost.h"

namespace hotdog {

namespace {

EM_JS(void, hotdog_web_show_alert, (const char* message), { Module["hotdogPage"].showAlert(UTF8ToString(message)); });
EM_JS(void, hotdog_web_host_call, (const char* name), { Module["hotdogPage"].hostCall(UTF8ToString(name)); });
EM_JS(void, hotdog_web_offer_download, (const char* path), { Module["hotdogPage"].offerDownload(UTF8ToString(path)); });
EM_JS(void, hotdog_web_shot_written, (const char* path), { Module["hotdogPage"].shotWritten(UTF8ToString(path)); });
EM_JS(void, hotdog_web_keep_all, (), { Module["engineStore"].keepAll(); });
EM_JS(void, hotdog_web_frame_cost, (double ms), { Module["hotdogPage"].frameCost(ms); });
EM_JS(void, hotdog_web_first_frame, (), { Module["hotdogPage"].firstFrame(); });
EM_JS(void, hotdog_web_game_ended, (int status), { Module["hotdogPage"].gameEnded(status); });
// The running screen and the screens it can open (names separated by spaces): the page
// fetches the packs of those ahead, in the background.
EM_JS(void, hotdog_web_screen_shown, (const char* screen, const char* next), {
    Module["hotdogPage"].screenShown(UTF8ToString(screen), UTF8ToString(next));
});
// PictureSupply's questions, answered by the page from the packs written so far.
EM_JS(int, hotdog_web_pictures_ready, (const char* what), {
    return Module["hotdogPage"].picturesReady(UTF8ToString(what)) ? 1 : 0;
});
EM_JS(void, hotdog_web_pictures_ahead, (const char* what), { Module["hotdogPage"].picturesAhead(UTF8ToString(what)); });

// Emscripten takes a plain function with a void pointer, so this passes the call on to the object.
void animationFrameOf(void* host) { static_cast<WebHost*>(host)->animationFrame(); }

}  // namespace

WebHost::~WebHost() { shutdown(); }

bool WebHost::start(const Config& config, std::string& error) {
    shutdown();
    _up = true;
    _screen.clear();
    _followedScene = nullptr;
    engine::FileUtils::setWritablePath(kData);
    engine::FileUtils::setAssetRoot(kAssets);
    engine::SettingsStore::setDatabasePath("");

    StandaloneHost::Config bridge;
    bridge.picturesDir = kAlbum;
    // Shown in the page, and printed as on a headless desktop so that scripts read it alike.
    bridge.alertHandler = [](const std::string& message) {
        StandaloneHost::printAlert(message);
        hotdog_web_show_alert(message.c_str());
    };
    bridge.hostCallHandler = [](const std::string& name) { hotdog_web_host_call(name.c_str()); };
    bridge.albumCopyHandler = [](const std::string& path) { hotdog_web_offer_download(path.c_str()); };
    StandaloneHost::configure(bridge);
    PictureSupply::configure([](const std::string& what) { return hotdog_web_pictures_ready(what.c_str()) != 0; },
                             [](const std::string& what) { hotdog_web_pictures_ahead(what.c_str()); });
    engine::AudioEngine::initialise(engine::AudioEngine::Backend::Device);

    _backend = std::make_unique<engine::WebBackend>();
    _backend->setFixedSize(config.fixedSize);
    engine::BackendConfig open;
    open.frameSize = engine::Size(static_cast<float>(config.width), static_cast<float>(config.height));
    if (!_backend->open(open)) {
        error = "cannot open the canvas screen";
        return false;
    }
    _app = std::make_unique<AppDelegate>();
    if (_app->launch(*_backend)) return true;
    error = "the application did not start";
    return false;
}

#ifdef HOTDOG_WEB_AUTOMATION
std::unique_ptr<engine::ScriptDriver> WebHost::makeScriptDriver() const {
    if (!_app || !_backend) return nullptr;
    auto driver = std::make_unique<engine::ScriptDriver>(*_app, *_backend);
    driver->setShotsFolder(kShots);
    driver->setShotHandler([](const std::string& path) {
        if (!engine::RenderModule::writeScreenshot(path)) return false;
        hotdog_web_shot_written(path.c_str());
        return true;
    });
    driver->setSettingsProvider([] { return engine::SettingsStore::getInstance()->allValues(); });
    return driver;
}
#endif

void WebHost::runInAnimationFrames() {
    _backend->resetClock();
    // A rate of 0 uses the browser's animation frames, and the last 0 makes the call return at
    // once. The loop keeps this pointer, so the host must outlive it.
    emscripten_set_main_loop_arg(animationFrameOf, this, 0, 0);
}

void WebHost::animationFrame() {
    engine::Director* director = engine::Director::getInstance();
    if (!_app || director->isEnding() || _app->isQuitRequested()) {
        emscripten_cancel_main_loop();
        shutdown();
        hotdog_web_game_ended(0);
        return;
    }
    // The child's touches go to the running screen at once; a way to a screen whose pictures
    // are still coming is kept by the game until they are (PictureSupply).
    followScreen(*director);
    _backend->pollEvents(*_app);
    if (!director->isAnimating()) return;  // in the background: no frames
    double dt = _backend->waitForNextFrame(director->getAnimationInterval());
    if (director->secondsUntilChange() > director->getAnimationInterval()) {
        // A still screen: no frame drawn, so the canvas keeps the last one and nothing is
        // presented; the timers count the time.
        director->passStillTime(dt);
        return;
    }
    double started = emscripten_get_now();
    _backend->beginFrame();
    director->mainLoop(dt);
    _backend->endFrame();
    hotdog_web_frame_cost(emscripten_get_now() - started);
    if (!_firstFrameTold) hotdog_web_first_frame();
    _firstFrameTold = true;
}

void WebHost::followScreen(const engine::Director& director) {
    const engine::Scene* scene = director.getRunningScene();
    if (!scene || scene == _followedScene) return;
    // A screen's scene holds its layer; a scene in a transition holds none, and the screen
    // that was running stays the one followed until the new one runs.
    for (const engine::Node* child : scene->getChildren()) {
        const std::string name = engine::TreeDump::className(child);
        for (std::size_t i = 0; i < SceneFlow::kStops; ++i) {
            const auto stop = static_cast<SceneFlow::Stop>(i);
            if (name != SceneFlow::layerName(stop)) continue;
            _followedScene = scene;
            if (name == _screen) return;
            _screen = name;
            std::string next;
            for (const SceneFlow::Leg& leg : SceneFlow::kRoute) {
                if (leg.from != stop) continue;
                if (!next.empty()) next += ' ';
                next += SceneFlow::layerName(leg.to);
            }
            hotdog_web_screen_shown(_screen.c_str(), next.c_str());
            return;
        }
    }
}

void WebHost::shutdown() {
    if (!_up) return;
    _up = false;
    engine::shutDown(std::move(_app), std::move(_backend));
    StandaloneHost::configure({});
    PictureSupply::configure({}, {});
    hotdog_web_keep_all();
}

}  // namespace hotdog
