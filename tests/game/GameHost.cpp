/*
 * Runs the game inside a test process: the constructor makes scratch folders, redirects standard
 * output, hooks the log and starts the session, and the destructor undoes this in an order that
 * matters. Input helpers become script commands for one shared driver, so single steps and whole
 * scripts take the same path. Checks then read the state left behind: the scene graph through one
 * depth-first walk, printed lines from the capture file, log lines from memory, and pixels from a
 * frame drawn on request. When the driver or a running scene is absent, input does nothing and
 * node look-ups give null.
 */
#include "game/GameHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/automation/ScriptParser.h"
#include "engine/automation/TreeDump.h"
#include "engine/base/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

#ifndef HOTDOG_ASSET_DIR
#error "the game tests need HOTDOG_ASSET_DIR, the folder of the generated assets"
#endif

namespace fs = std::filesystem;
using Kind = engine::ScriptCommand::Kind;

GameHost::GameHost() : GameHost(Options()) {}

// The capture and the log observer are set up before the session starts, so whatever the launch
// prints or logs can already be read by the test.
GameHost::GameHost(const Options& options) {
    char tmpl[] = "/tmp/hotdog-game-XXXXXX";
    // mkdtemp overwrites the X's in place, so tmpl has to be a writable array and not a string
    // literal.
    _root = mkdtemp(tmpl);
    _ownsData = options.dataDir.empty();
    _dataDir = _ownsData ? _root + "/data/" : options.dataDir;
    // Later code appends file names directly, so "/tmp/d" becomes "/tmp/d/". back() is valid here
    // because an empty option was replaced above.
    if (_dataDir.back() != '/') _dataDir += '/';
    _picturesDir = options.picturesDir.empty() ? _root + "/pictures" : options.picturesDir;
    // A data folder that cannot be made (a file in its place) is the game's to report.
    std::error_code ec;
    fs::create_directories(_dataDir, ec);
    fs::create_directories(_picturesDir, ec);
    captureStdout();
    // The lambda holds this, so the observer must be cleared before the host dies; the destructor
    // does so.
    engine::setLogObserver([this](const std::string& line) { _log.push_back(line); });

    hotdog::HostSession::Config config;
    config.headless = !options.window;
    config.iconFile = options.iconFile;
    config.width = options.width;
    config.height = options.height;
    config.dataDir = _dataDir;
    config.picturesDir = _picturesDir;
    config.assetsDir = options.assetsDir.empty() ? HOTDOG_ASSET_DIR : options.assetsDir;
    config.drawEveryFrame = options.drawEveryFrame;
    std::string error;
    _started = _session.start(config, error);
    // The observer is already in place, so the reason for a failed start also goes through the log
    // to the test.
    if (!_started) engine::log("GameHost: %s", error.c_str());
    _driver = _session.makeScriptDriver();
    if (_driver) _driver->setShotsFolder(shotsDir());
}

// The driver goes before the session it was made from. The observer and the capture outlast
// shutdown, so its last lines are still recorded, and the capture file is read back before its
// folder is removed.
GameHost::~GameHost() {
    _driver.reset();
    _session.shutdown();
    engine::setLogObserver(nullptr);
    releaseStdout();
    std::error_code ec;
    if (_ownsData) fs::remove_all(_dataDir, ec);
    // Folders given by the test lie where the test chose and are not named here. The error_code
    // overloads report a failed removal without throwing from the destructor.
    fs::remove_all(_root, ec);
}

// ---- Standard output ---------------------------------------------------------------------------

void GameHost::captureStdout() {
    // Text buffered before the switch belongs to the real output; without these flushes it would
    // land in the capture file.
    std::cout.flush();
    std::fflush(stdout);
    _stdoutFile = _root + "/stdout";
    int fd = ::open(_stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // On failure _savedStdout stays -1, so output is not redirected and releaseStdout has nothing
    // to undo.
    if (fd < 0) return;
    _savedStdout = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

void GameHost::releaseStdout() {
    if (_savedStdout < 0) return;
    // Flushed while the descriptor still points at the file, so the tail of the output is copied
    // back in order with the rest.
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(_savedStdout, STDOUT_FILENO);
    ::close(_savedStdout);
    _savedStdout = -1;
    // Whatever was printed meanwhile (test failures included) still reaches the real output.
    std::ifstream in(_stdoutFile, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string captured((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fwrite(captured.data(), 1, captured.size(), stdout);
    std::fflush(stdout);
}

std::vector<std::string> GameHost::atLines() const {
    // Both buffers are emptied first, since the file is read through a separate stream that sees
    // only what has been written out.
    std::cout.flush();
    std::fflush(stdout);
    std::vector<std::string> lines;
    std::ifstream in(_stdoutFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '@') lines.push_back(line);
    return lines;
}

// Matches whole lines, without the newline, and reads the capture file again on every call.
int GameHost::countAt(const std::string& line) const {
    std::vector<std::string> lines = atLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int GameHost::countLog(const std::string& line) const {
    return static_cast<int>(std::count(_log.begin(), _log.end(), line));
}

// ---- Input and time ----------------------------------------------------------------------------

void GameHost::command(Kind kind, std::vector<double> numbers) {
    // Without a driver, input is silently ignored; a test learns of a failed start from started().
    if (!_driver) return;
    engine::ScriptCommand c;
    c.kind = kind;
    c.numbers = std::move(numbers);
    std::string error;
    _driver->run({c}, error);
}

void GameHost::frames(long n) { command(Kind::FRAMES, {static_cast<double>(n)}); }
void GameHost::wait(double seconds) { command(Kind::WAIT, {seconds}); }
void GameHost::down(float x, float y) { command(Kind::DOWN, {x, y}); }
void GameHost::move(float x, float y) { command(Kind::MOVE, {x, y}); }
void GameHost::up(float x, float y) { command(Kind::UP, {x, y}); }
void GameHost::tap(float x, float y) { command(Kind::TAP, {x, y}); }
void GameHost::drag(float x1, float y1, float x2, float y2, double seconds) {
    command(Kind::DRAG, {x1, y1, x2, y2, seconds});
}
void GameHost::keyBack() { command(Kind::KEY_BACK, {}); }
void GameHost::background() { command(Kind::BACKGROUND, {}); }
void GameHost::foreground() { command(Kind::FOREGROUND, {}); }

bool GameHost::runScript(const std::string& text, std::string* error) {
    std::vector<engine::ScriptCommand> commands;
    std::string message;
    // The chain stops at the first failure: a script that does not parse runs none of its
    // commands, and a missing driver also gives false.
    bool ok = engine::ScriptParser::parse(text, commands, message) && _driver && _driver->run(commands, message) == 0;
    if (error) *error = message;
    return ok;
}

// ---- The scene graph ---------------------------------------------------------------------------

engine::Scene* GameHost::scene() const { return engine::Director::getInstance()->getRunningScene(); }

engine::Size GameHost::visibleSize() const { return engine::Director::getInstance()->getVisibleSize(); }

std::string GameHost::tree() const { return engine::TreeDump::dump(scene()); }

// Visits each child before its own children. The starting node itself is never passed to fn, and a
// null root means the running scene.
void GameHost::forEachNode(const engine::Node* root, const std::function<void(engine::Node*)>& fn) const {
    const engine::Node* start = root ? root : scene();
    if (!start) return;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
        for (engine::Node* child : n->getChildren()) {
            fn(child);
            walk(child);
        }
    };
    walk(start);
}

engine::Node* GameHost::withTag(int tag, const engine::Node* root) const {
    engine::Node* found = nullptr;
    forEachNode(root, [&](engine::Node* n) {
        // The walk has no early exit, so the test on found is what keeps the first match from
        // being replaced by a later one.
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

// Each segment moves one level down, and a segment without a match ends the loop with null.
// "Menu/MenuImage[2]" takes the first Menu child of the scene, then the third MenuImage among its
// children. An empty path gives the scene itself.
engine::Node* GameHost::find(const std::string& path) const {
    const engine::Node* at = scene();
    std::stringstream segments(path);
    for (std::string segment; at && std::getline(segments, segment, '/');) {
        const engine::Node* next = nullptr;
        if (!segment.empty() && segment[0] == '#') {
            next = at->getChildByTag(std::atoi(segment.c_str() + 1));
        } else {
            std::string name = segment;
            int index = 0;
            std::size_t bracket = segment.find('[');
            if (bracket != std::string::npos) {
                name = segment.substr(0, bracket);
                // atoi stops at the closing bracket, so "[2]" gives 2; text that is not a number
                // gives 0, the first match.
                index = std::atoi(segment.c_str() + bracket + 1);
            }
            int seen = 0;
            for (engine::Node* child : at->getChildren()) {
                if (name != "*" && engine::TreeDump::className(child) != name) continue;
                // Only siblings that passed the name test are counted, so the index skips other
                // classes; with "*" it counts every child.
                if (seen++ == index) {
                    next = child;
                    break;
                }
            }
        }
        at = next;
    }
    return const_cast<engine::Node*>(at);
}

engine::Vec2 GameHost::centreOf(const engine::Node* node) {
    if (!node) {
        // A missing node is the test's failure, not a crash that loses the captured output.
        ADD_FAILURE() << "centreOf: no such node";
        return engine::Vec2(-10000.f, -10000.f);
    }
    engine::Rect box = node->getWorldBoundingBox();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

// ---- Storage -----------------------------------------------------------------------------------

std::vector<std::string> GameHost::dataFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Looks at the top level only; a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(_dataDir, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

engine::SettingsStore* GameHost::settings() const { return engine::SettingsStore::getInstance(); }

// ---- Pixels ------------------------------------------------------------------------------------

GameHost::Screen GameHost::screen() const {
    Screen shot;
    engine::Backend* backend = _session.backend();
    auto* graphics = backend ? dynamic_cast<engine::EglGraphicsContext*>(backend->getGraphicsContext()) : nullptr;
    // Without an EGL context the Screen stays empty, and at() then answers transparent black.
    if (!graphics || !graphics->getContext()) return shot;
    // Frames may have run without being rasterised, so the draw has to come before the read.
    engine::RenderModule::drawScreenNow();
    engine::EglContext* context = graphics->getContext();
    shot._rows = context->readScreen();
    shot._width = context->getWidth();
    shot._height = context->getHeight();
    engine::View* view = engine::Director::getInstance()->getView();
    // The scale is copied so that a Screen can be sampled later without asking the view again.
    shot._scaleX = view->getScaleX();
    shot._scaleY = view->getScaleY();
    return shot;
}

engine::Color4B GameHost::Screen::at(float x, float y) const {
    // Also protects the clamps below, whose upper bound would be -1 for an empty frame.
    if (_rows.empty()) return engine::Color4B(0, 0, 0, 0);
    // The visible origin is (0, 0) with the game's design sizes: pixels are points × scale.
    int px = std::clamp(static_cast<int>(x * _scaleX), 0, _width - 1);
    // Points count up from the bottom while rows are stored from the top, so y is flipped. With
    // height 100 and scale 2, y = 10 reads row 99 - 20 = 79, and y = 50 gives -1, clamped to row
    // 0.
    int py = std::clamp(_height - 1 - static_cast<int>(y * _scaleY), 0, _height - 1);
    // Four bytes a pixel: at width 100, column 3 of row 2 starts at byte (200 + 3) × 4 = 812. The
    // cast makes the product std::size_t rather than int.
    const uint8_t* p = &_rows[(static_cast<std::size_t>(py) * _width + px) * 4];
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

bool GameHost::writeShot(const std::string& path) const { return engine::RenderModule::writeScreenshot(path); }
