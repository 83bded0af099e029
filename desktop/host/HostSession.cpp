#include "HostSession.h"

#include <csignal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Classes/app/AppDelegate.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/Shutdown.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/RenderModule.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "Classes/module/CFSystemFunction.h"
#include "Classes/module/StandaloneHost.h"

namespace hotdog {

namespace {

// A window shows the host's alerts as a native message box; the game itself knows no SDL.
// Screen-sized picture buffers (captures, read-backs, decoded pictures) come and go with every
// game. glibc raises its mmap threshold after the first such buffer is freed and from then on
// keeps them in the heap, whose freed holes it holds on to: resident memory then creeps up game
// after game (some 30 % over 100 games) with no leak. A fixed threshold keeps them mapped, so
// each is returned to the system when freed.
void keepLargeBuffersMapped() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void showAlertInWindow(const std::string& message) {
    if (!engine::SdlBackend::showMessage(HostDefaults::kWindowTitle, message))
        StandaloneHost::printAlert(message);  // no way to show it: keep it visible on standard output
}

}  // namespace

HostSession::~HostSession() { shutdown(); }

void HostSession::setUpStorage(const Config& config) {
    // A write past the file-size limit (ulimit -f) would otherwise end the game at once with
    // SIGXFSZ; ignored, it fails with EFBIG and is reported like any failed write: the game
    // goes on, the settings stay in memory, the picture is absent.
    std::signal(SIGXFSZ, SIG_IGN);
    _folders = HostFolders::find(config.dataDir, config.picturesDir);
    engine::FileUtils::setWritablePath(_folders.data);
    engine::FileUtils::setAssetRoot(config.assetsDir);
    engine::SettingsStore::setDatabasePath("");
    // Programs the driver linked in an earlier run load from here instead of compiling.
    engine::ProgramBinaryCache::setFolder(_folders.cache + HostDefaults::kProgramsFolder);
}

std::vector<std::string> HostSession::foldersWrittenInto() const {
    std::vector<std::string> folders = StoredPictures::foldersWrittenInto();
    if (!engine::ProgramBinaryCache::getFolder().empty()) folders.push_back(engine::ProgramBinaryCache::getFolder());
    if (!_folders.pictures.empty()) folders.push_back(_folders.pictures + "/" + CFSystemFunction::kAlbumName);
    return folders;
}

void HostSession::removeLeftoverTemporaryFiles() const {
    // A save killed half-way leaves its temporary file beside the file it was writing; nothing
    // else would ever remove it.
    for (const std::string& folder : foldersWrittenInto()) engine::FileUtils::removeStaleTemporaryFiles(folder);
}

void HostSession::setUpBridgeAndSound(const Config& config) {
    StandaloneHost::Config bridge;
    bridge.headless = config.headless;
    bridge.picturesDir = _folders.pictures;
    if (!config.headless && config.alertBoxes) bridge.alertHandler = showAlertInWindow;
    StandaloneHost::configure(bridge);
    // The name a desktop shows for the game's sound stream and its screensaver inhibition
    // (headless there is neither, and SDL is not loaded at all).
    if (!config.headless) engine::SdlBackend::setApplicationName(HostDefaults::kWindowTitle);
    engine::AudioEngine::initialise(config.headless ? engine::AudioEngine::Backend::Headless
                                                    : engine::AudioEngine::Backend::Sdl);
}

bool HostSession::openBackend(const Config& config, std::string& error) {
    if (config.headless) {
        auto headless = std::make_unique<engine::HeadlessBackend>();
        headless->setGraphicsContext(std::make_unique<engine::EglGraphicsContext>());
        _backend = std::move(headless);
    } else {
        // A write into the X connection after its server has gone would end the game at once
        // with SIGPIPE, saving nothing; ignored, the write fails and the window sees the lost
        // display and ends the game in order.
        std::signal(SIGPIPE, SIG_IGN);
        _backend = std::make_unique<engine::SdlBackend>();
    }
    engine::BackendConfig open;
    open.frameSize = engine::Size(static_cast<float>(config.width), static_cast<float>(config.height));
    open.fullscreen = config.fullscreen;
    open.title = HostDefaults::kWindowTitle;
    open.iconFile = config.iconFile;
    if (_backend->open(open)) return true;
    error = std::string("cannot open the ") + (config.headless ? "offscreen" : "window") + " screen";
    return false;
}

void HostSession::openDoorForSecondStarts(const Config& config) {
    auto* window = dynamic_cast<engine::SdlBackend*>(_backend.get());
    if (config.headless || !window || !_door.listen(engine::FileUtils::getInstance()->getWritablePath())) return;
    window->watchDescriptor(_door.descriptor(), [this, window] {
        if (_door.answerCalls()) window->raiseWindow();
    });
}

bool HostSession::start(const Config& config, std::string& error) {
    shutdown();
    _up = true;
    _broughtForward = false;
    keepLargeBuffersMapped();
    engine::RenderModule::setDrawEveryFrame(config.drawEveryFrame);
    setUpStorage(config);
    // A second game on the folder would number its favourites over the first's. With a window,
    // the child asked for the game: the one running comes forward.
    const std::string data = engine::FileUtils::getInstance()->getWritablePath();
    if (_dataLock.take(data) == DataFolderLock::Outcome::InUse) {
        if (!config.headless && BringForward::askHolder(data)) {
            _broughtForward = true;
            error = "the game is already running on the data folder " + _folders.data + "; its window was brought forward";
        } else {
            error = "the data folder " + _folders.data + " is in use by another running game";
        }
        return false;
    }
    // Only once the folder is this game's: a second start refused above leaves the running
    // game's log alone.
    std::string logError;
    if (config.logFile && !_logFile.open(_folders.state, logError)) engine::log("hotdog: %s", logError.c_str());
    removeLeftoverTemporaryFiles();
    setUpBridgeAndSound(config);
    if (!openBackend(config, error)) return false;
    openDoorForSecondStarts(config);
    _app = std::make_unique<AppDelegate>();
    // A window without the focus is silent: the player is in another window.
    _app->setFocusListener([](bool focused) { engine::AudioEngine::getInstance()->setOutputHeld(!focused); });
    if (_app->launch(*_backend)) return true;
    error = "the application did not start";
    return false;
}

std::unique_ptr<engine::ScriptDriver> HostSession::makeScriptDriver() const {
    if (!_app || !_backend) return nullptr;
    auto driver = std::make_unique<engine::ScriptDriver>(*_app, *_backend);
    driver->setShotHandler([](const std::string& path) { return engine::RenderModule::writeScreenshot(path); });
    driver->setSettingsProvider(settingsLines);
    return driver;
}

int HostSession::run() {
    if (!_app || !_backend) return 1;
    // Without a script even a headless run keeps to the wall clock.
    if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(_backend.get())) headless->setRealTime(true);
    return _app->run(*_backend);
}

void HostSession::shutdown() {
    if (!_up) return;
    _up = false;
    engine::shutDown(std::move(_app), std::move(_backend));
    StandaloneHost::configure({});
    engine::ProgramBinaryCache::setFolder("");
    _door.close();
    _dataLock.release();
    _logFile.close();
    engine::RenderModule::setDrawEveryFrame(true);
}

std::vector<std::pair<std::string, std::string>> HostSession::settingsLines() {
    return engine::SettingsStore::getInstance()->allValues();
}

}  // namespace hotdog
