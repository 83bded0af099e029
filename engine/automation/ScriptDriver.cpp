/*
 * Plays parsed script commands against the application, turning each into frames, touches, key
 * events, hooks or output. run stores the commands and starts at the first; resume then hands them
 * to runCommand until they run out, one fails, the script quits, the game ends or the hold check
 * asks for a pause. Input commands dispatch their event before running a frame, so at least one
 * frame lies between an input and the next command. The outcome travels as an int: 0 for done, 2
 * for a failure described in error, kHeld for a pause that another resume continues.
 */
#include "engine/automation/ScriptDriver.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

#include "engine/automation/TreeDump.h"
#include "engine/base/OutputSink.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Creates the path prefix by prefix: "/a/b" skips the empty prefix before the first slash, then
// makes "/a" and "/a/b". An empty path means the current folder and needs nothing.
bool makeFolders(const std::string& path) {
    if (path.empty()) return true;
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && ::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    // mkdir also reports EEXIST when a plain file has the name, so only this check proves that the
    // path ended up as a folder.
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Rounds to the nearest whole frame at 60 a second: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s
// gives 0.
long framesFor(double seconds) { return std::lround(seconds * 60.0); }

// True when root or a node under it is of the class named (as the tree dump names classes).
bool hasNodeOfClass(const Node* root, const std::string& name) {
    // A null root counts as not found, which makes the reached command fail.
    if (!root) return false;
    if (TreeDump::className(root) == name) return true;
    for (const Node* child : root->getChildren())
        if (hasNodeOfClass(child, name)) return true;
    return false;
}

}  // namespace

ScriptDriver::ScriptDriver(Application& app, Backend& backend) : _app(app), _backend(backend) {}

void ScriptDriver::frame() { _app.runFrame(_backend, _step); }

void ScriptDriver::frames(long n) {
    for (long i = 0; i < n; ++i) {
        frame();
        // Asked after the frame, so the frame in which the game ends still runs but the rest of a
        // long wait is dropped.
        if (Director::getInstance()->isEnding() || _app.isQuitRequested()) return;
    }
}

// Only dispatches the event; down, move and up each add the frame that follows it.
void ScriptDriver::touch(int phase, double x, double y) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchInDesign(
        static_cast<TouchPhase>(phase), 0, Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void ScriptDriver::down(float x, float y) {
    touch(static_cast<int>(TouchPhase::BEGAN), x, y);
    frame();
}

void ScriptDriver::move(float x, float y) {
    touch(static_cast<int>(TouchPhase::MOVED), x, y);
    frame();
}

void ScriptDriver::up(float x, float y) {
    touch(static_cast<int>(TouchPhase::ENDED), x, y);
    frame();
}

// Takes two frames, so press and release never fall into the same one.
void ScriptDriver::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void ScriptDriver::drag(float x1, float y1, float x2, float y2, double seconds) {
    // Down at the start, one move a frame along the line (the last one on the end point), up at
    // the end point.
    long steps = std::max(1L, framesFor(seconds));
    down(x1, y1);
    // A drag of 0.05 s from x 0 to x 30 has 3 steps and moves to 10, 20 and 30; with the frames of
    // down and up it takes 5. A drag of 0 s still makes one move, straight to the end point.
    for (long i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / static_cast<double>(steps);
        move(static_cast<float>(x1 + (x2 - x1) * f), static_cast<float>(y1 + (y2 - y1) * f));
    }
    up(x2, y2);
}

void ScriptDriver::keyBack() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Press and release are both dispatched ahead of the single frame.
    dispatcher->dispatchKey(KeyCode::BACK, true);
    dispatcher->dispatchKey(KeyCode::BACK, false);
    frame();
}

std::string ScriptDriver::settingsBlock() const {
    std::string block = "@settings\n";
    // Without a provider the block is just its two marker lines.
    if (_settingsProvider)
        for (const auto& kv : _settingsProvider()) block += kv.first + '=' + kv.second + '\n';
    return block + "@end\n";
}

int ScriptDriver::fail(const ScriptCommand& c, const std::string& message, std::string& error) const {
    error = "line " + std::to_string(c.line) + ": " + message;
    return 2;
}

int ScriptDriver::runText(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    // The whole text is parsed first, so a mistake on the last line keeps every command from
    // running.
    if (!ScriptParser::parse(text, commands, error)) return 2;
    return run(commands, error);
}

int ScriptDriver::run(const std::vector<ScriptCommand>& commands, std::string& error) {
    // The copy lets a held run go on after the caller's vector is gone.
    _commands = commands;
    _next = 0;
    _quit = false;
    return resume(error);
}

int ScriptDriver::resume(std::string& error) {
    Director* director = Director::getInstance();
    while (_next < _commands.size() && !_quit) {
        // _next moves on before the command runs, so a resume after a hold starts with the
        // following command and repeats nothing.
        if (int status = runCommand(_commands[_next++], error)) return status;
        if (director->isEnding() || _app.isQuitRequested()) break;
        // The check is asked only while a command remains, so the last command of a script never
        // returns kHeld.
        if (_holdCheck && _next < _commands.size() && !_quit && _holdCheck()) return kHeld;
    }
    // Marks the run as over even when commands are left, so a later resume returns 0 without
    // running them.
    _next = _commands.size();
    return 0;
}

// Reads n[i] without checking the size: ScriptParser guarantees the count for each kind, and
// commands built by hand must keep to it.
int ScriptDriver::runCommand(const ScriptCommand& c, std::string& error) {
    using K = ScriptCommand::Kind;
    Director* director = Director::getInstance();
    const auto& n = c.numbers;
    auto f = [&](std::size_t i) { return static_cast<float>(n[i]); };
    switch (c.kind) {
        case K::WAIT: frames(framesFor(n[0])); break;
        // The cast would drop a fraction, but the parser lets only whole counts through.
        case K::FRAMES: frames(static_cast<long>(n[0])); break;
        case K::DOWN: down(f(0), f(1)); break;
        case K::MOVE: move(f(0), f(1)); break;
        case K::UP: up(f(0), f(1)); break;
        case K::TAP: tap(f(0), f(1)); break;
        case K::DRAG: drag(f(0), f(1), f(2), f(3), n[4]); break;
        case K::KEY_BACK: keyBack(); break;
        case K::BACKGROUND: _app.onEnterBackground(); break;
        case K::FOREGROUND: _app.onEnterForeground(); break;
        case K::SHOT: {
            if (!_shotHandler) return fail(c, "shot needs the renderer, which this build lacks", error);
            if (!makeFolders(_shotsFolder)) return fail(c, "cannot create the shots folder " + _shotsFolder, error);
            // Folder "out" and name "menu" give "out/menu.png"; an empty folder setting gives
            // "./menu.png".
            std::string folder = _shotsFolder.empty() ? "." : _shotsFolder;
            if (folder.back() != '/') folder += '/';
            std::string path = folder + c.name + ".png";
            if (!_shotHandler(path)) return fail(c, "cannot write " + path, error);
            break;
        }
        case K::TREE: OutputSink::write(TreeDump::dump(director->getRunningScene())); break;
        case K::SETTINGS: OutputSink::write(settingsBlock()); break;
        case K::REACHED:
            if (!hasNodeOfClass(director->getRunningScene(), c.name))
                return fail(c, "the running scene holds no " + c.name + ": the script did not get there", error);
            OutputSink::write("@reached " + c.name + "\n");
            break;
        // Only sets the flag; the loop in resume sees it and ends the run with 0.
        case K::QUIT: _quit = true; break;
    }
    return 0;
}

}  // namespace engine
