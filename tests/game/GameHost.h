// GameHost: the real game booted headless inside a test process.
//
// Boots AppDelegate through the same desktop host session as the hotdog program (headless
// backend with the offscreen GL context, the generated assets, fresh temporary data and
// pictures folders, the headless sound backend, the desktop host of the platform bridge) with a
// frame size of choice, and steps it with the script driver's clock (exactly 1/60 s a frame)
// and input path (design points, origin bottom left; every touch and key is followed by one
// frame, as in scripts).
//
// Frames are drawn on demand: each frame runs as in the program (scene changes, timers,
// actions, the visit with its lazy layout, render textures, the autorelease pool), but the
// screen is rasterised only when a test reads it (screen(), pixelAt(), writeShot(), a script's
// shot), and then shows the last frame run. Options::drawEveryFrame draws every frame, for a
// test whose nodes draw into render textures while they are visited (the brush).
//
// What a test can look at: the running scene and node look-ups (by class, tag or path), the
// tree dump, the settings store, the files in the data folder, the engine's log lines, the "@"
// lines the game printed on standard output, and the pixels of the last frame.
//
// Standard output is captured into a file while the host lives (so that "@" lines can be read)
// and copied back to the real standard output when the host goes, so nothing printed is lost.
// Every host is a first run: the game's launch starts the game state afresh (DataManager, the
// capture numbers, the home screen's once-per-run loading picture), so a test gives the same
// verdict alone, after others in one process, or under any filter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptDriver.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "HostDefaults.h"
#include "HostSession.h"

namespace engine {
class Application;
class HeadlessBackend;
class Scene;
class SettingsStore;
}  // namespace engine

class GameHost {
public:
    struct Options {
        /// Frame size in pixels.
        int width = hotdog::HostDefaults::kFrameWidth;
        int height = hotdog::HostDefaults::kFrameHeight;
        /// Writable folder; empty: a fresh temporary folder, removed with the host. A given
        /// folder is kept (a second host can boot on the data of the first).
        std::string dataDir;
        /// Pictures folder (album copies go below it); empty: a fresh temporary folder, removed
        /// with the host. A given folder is kept.
        std::string picturesDir{};
        /// True: draw the screen every frame as the program does; false: only when read.
        bool drawEveryFrame = false;
        /// True: a real window (the SDL backend, with sound; needs a display) instead of
        /// drawing offscreen. Input still comes from the test; the window's own events are
        /// read at every frame.
        bool window = false;
        /// With window: the PNG shown as the window's icon (empty: none).
        std::string iconFile{};
        /// Folder of the pictures, sounds and fonts; empty: the generated assets of the build.
        std::string assetsDir{};
    };

    explicit GameHost(const Options& options);
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// False when the game did not start (the test should stop).
    bool started() const { return _started; }
    /// The desktop host session the game runs in (its backend is the window with `window`).
    hotdog::HostSession& session() { return _session; }

    // ---- Input and time (design points; each touch or key is followed by one frame) --------
    void frames(long n);
    /// round(seconds × 60) frames.
    void wait(double seconds);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    /// down, then up at the same point.
    void tap(float x, float y);
    void tap(const engine::Vec2& point) { tap(point.x, point.y); }
    /// down at the first point, a move every frame along the line for seconds, up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    /// The back key pressed and released.
    void keyBack();
    /// The application's background and foreground hooks.
    void background();
    void foreground();
    /// Runs a script in the hotdog program's language (shots go to shotsDir()); false (error
    /// set) when it fails.
    bool runScript(const std::string& text, std::string* error = nullptr);

    // ---- The scene graph --------------------------------------------------------------------
    engine::Scene* scene() const;
    engine::Size visibleSize() const;
    /// The tree dump of the running scene (@tree … @end).
    std::string tree() const;
    /// The node at path below the running scene: segments separated by '/', each a class name
    /// with an optional index among the siblings of that class ("Menu/MenuImage[2]") or "#TAG";
    /// "*" matches any class. Null when there is none.
    engine::Node* find(const std::string& path) const;
    /// The first node of class T (depth-first in drawing order) under root (default: the
    /// running scene), or null.
    template <class T>
    T* first(const engine::Node* root = nullptr) const {
        std::vector<T*> found = all<T>(root);
        return found.empty() ? nullptr : found.front();
    }
    /// Every node of class T under root, depth-first in drawing order.
    template <class T>
    std::vector<T*> all(const engine::Node* root = nullptr) const {
        std::vector<T*> found;
        forEachNode(root, [&found](engine::Node* n) {
            if (T* t = dynamic_cast<T*>(n)) found.push_back(t);
        });
        return found;
    }
    /// The first node carrying tag under root (default: the running scene), or null.
    engine::Node* withTag(int tag, const engine::Node* root = nullptr) const;
    /// The world point at the centre of node's bounding box (where a finger taps it); a null
    /// node is a test failure (and a point off the screen).
    static engine::Vec2 centreOf(const engine::Node* node);

    // ---- Storage and output -----------------------------------------------------------------
    /// The writable folder, ending in '/'.
    const std::string& dataDir() const { return _dataDir; }
    /// The pictures folder of the desktop host (album copies go into "hot dog/" below it).
    const std::string& picturesDir() const { return _picturesDir; }
    /// Where a script's shots go: a temporary folder, removed with the host.
    std::string shotsDir() const { return _root + "/shots"; }
    /// Names of the regular files in the data folder, sorted (settings database included).
    std::vector<std::string> dataFiles() const;
    engine::SettingsStore* settings() const;
    /// Every engine log line since the host started.
    const std::vector<std::string>& logLines() const { return _log; }
    /// Number of log lines equal to line.
    int countLog(const std::string& line) const;
    /// The lines starting with '@' that the game printed on standard output so far.
    std::vector<std::string> atLines() const;
    /// Number of "@" lines equal to line.
    int countAt(const std::string& line) const;

    // ---- Pixels -----------------------------------------------------------------------------
    /// The last frame, read back once, for looking at many points.
    class Screen {
    public:
        /// The colour at a design point (origin bottom left); clamped to the frame.
        engine::Color4B at(float x, float y) const;

    private:
        friend class GameHost;
        std::vector<uint8_t> _rows;  // RGBA, top row first
        int _width = 0, _height = 0;
        float _scaleX = 1.f, _scaleY = 1.f;
    };
    /// The last frame run (drawn now when frames ran without drawing it).
    Screen screen() const;
    /// The colour of the last frame at a design point (origin bottom left).
    engine::Color4B pixelAt(float x, float y) const { return screen().at(x, y); }
    /// Writes the last frame as a PNG (for looking at a failing test).
    bool writeShot(const std::string& path) const;

private:
    void forEachNode(const engine::Node* root, const std::function<void(engine::Node*)>& fn) const;
    void command(engine::ScriptCommand::Kind kind, std::vector<double> numbers);
    void captureStdout();
    void releaseStdout();

    std::string _root;
    bool _ownsData = false;
    std::string _dataDir;
    std::string _picturesDir;
    std::vector<std::string> _log;
    std::string _stdoutFile;
    int _savedStdout = -1;
    hotdog::HostSession _session;
    std::unique_ptr<engine::ScriptDriver> _driver;
    bool _started = false;
};
