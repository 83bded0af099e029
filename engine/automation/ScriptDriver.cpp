#include "engine/automation/ScriptDriver.h"

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

#include "engine/automation/TreeDump.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

bool makeFolders(const std::string& path) {
    if (path.empty()) return true;
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && ::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long framesFor(double seconds) { return std::lround(seconds * 60.0); }

}  // namespace

ScriptDriver::ShotHandler& ScriptDriver::defaultShotHandler() {
    static ShotHandler handler;
    return handler;
}

ScriptDriver::ScriptDriver(Application& app, Backend& backend, std::ostream& out)
    : _app(app), _backend(backend), _out(out), _shotHandler(defaultShotHandler()) {}

void ScriptDriver::frame() { _app.runFrame(_backend, _step); }

void ScriptDriver::frames(long n) {
    for (long i = 0; i < n; ++i) {
        frame();
        if (Director::getInstance()->isEnding() || _app.isQuitRequested()) return;
    }
}

void ScriptDriver::touch(int phase, double x, double y) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchInDesign(
        static_cast<TouchPhase>(phase), 0, Vec2(static_cast<float>(x), static_cast<float>(y)));
}

int ScriptDriver::run(const std::vector<ScriptCommand>& commands, std::string& error) {
    using K = ScriptCommand::Kind;
    const int began = static_cast<int>(TouchPhase::BEGAN);
    const int moved = static_cast<int>(TouchPhase::MOVED);
    const int ended = static_cast<int>(TouchPhase::ENDED);
    Director* director = Director::getInstance();
    for (const ScriptCommand& c : commands) {
        const auto& n = c.numbers;
        switch (c.kind) {
            case K::WAIT: frames(framesFor(n[0])); break;
            case K::FRAMES: frames(static_cast<long>(n[0])); break;
            case K::DOWN: touch(began, n[0], n[1]); frame(); break;
            case K::MOVE: touch(moved, n[0], n[1]); frame(); break;
            case K::UP: touch(ended, n[0], n[1]); frame(); break;
            case K::TAP:
                touch(began, n[0], n[1]);
                frame();
                touch(ended, n[0], n[1]);
                frame();
                break;
            case K::DRAG: {
                // Down at the start, one move a frame along the line (the last one on the end
                // point), up at the end point.
                long steps = std::max(1L, framesFor(n[4]));
                touch(began, n[0], n[1]);
                frame();
                for (long i = 1; i <= steps; ++i) {
                    double f = static_cast<double>(i) / static_cast<double>(steps);
                    touch(moved, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
                    frame();
                }
                touch(ended, n[2], n[3]);
                frame();
                break;
            }
            case K::KEY_BACK:
                director->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
                director->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
                frame();
                break;
            case K::BACKGROUND: _app.onEnterBackground(); break;
            case K::FOREGROUND: _app.onEnterForeground(); break;
            case K::SHOT: {
                if (!_shotHandler) {
                    error = "line " + std::to_string(c.line) + ": shot needs the renderer, which this build lacks";
                    return 2;
                }
                if (!makeFolders(_shotsFolder)) {
                    error = "line " + std::to_string(c.line) + ": cannot create the shots folder " + _shotsFolder;
                    return 2;
                }
                std::string folder = _shotsFolder.empty() ? "." : _shotsFolder;
                if (folder.back() != '/') folder += '/';
                std::string path = folder + c.name + ".png";
                if (!_shotHandler(path)) {
                    error = "line " + std::to_string(c.line) + ": cannot write " + path;
                    return 2;
                }
                break;
            }
            case K::TREE:
                _out << TreeDump::dump(director->getRunningScene());
                _out.flush();
                break;
            case K::SETTINGS:
                _out << "@settings\n";
                if (_settingsProvider)
                    for (const auto& kv : _settingsProvider()) _out << kv.first << '=' << kv.second << '\n';
                _out << "@end\n";
                _out.flush();
                break;
            case K::QUIT: return 0;
        }
        if (director->isEnding() || _app.isQuitRequested()) return 0;
    }
    return 0;
}

}  // namespace engine
