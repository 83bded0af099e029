// Director: the one object that runs the game's frames and its stack of scenes.
//
// DOES: own the scheduler, the action manager, the event dispatcher and the view; keep the scene
// stack (run first, replace, push, pop, pop to root) and switch the running scene only at safe
// points of the frame, so that a change asked for from a callback or during a traversal never
// pulls the tree from under it; run one frame: pending scene change, timers, actions, pending
// scene change, drawing (through the renderer when one is installed), autorelease pool; stop and
// restart the frame loop (background and foreground); tell a loop on the wall clock how long
// the screen will stay still (no input, scene change, running action or due timer), so that it
// can sleep instead of drawing the same frame again.
// DOES NOT: own a window, a clock or a GL context (the platform backend does), or define the
// renderer (the render module installs one).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TransitionScene;

/// What the last drawn frame cost, as the renderer counted it.
struct FrameStatistics {
    /// GL draw calls of the frame (render textures included).
    int drawCalls = 0;
    /// Quads drawn.
    int quads = 0;
};

/// The frame loop and the scene stack; one instance per process.
class Director {
public:
    /// The instance, made on first use.
    static Director* getInstance();
    /// The instance if it exists, else null (for destructors that must not create one).
    static Director* peekInstance();
    /// Ends every scene and frees the instance (tests start afresh with it).
    static void destroyInstance();

    // ---- View --------------------------------------------------------------------------------
    /// The view (made with a 1136 × 640 frame until a backend sets its own).
    View* getView() const { return _view; }
    /// Replaces the view (retained).
    void setView(View* view);
    /// The design resolution size (the whole design area).
    Size getWinSize() const;
    /// The visible part of the design area and its lower-left corner, in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- Scene stack -------------------------------------------------------------------------
    /// Runs the first scene (retained by the stack). Takes effect at the next frame, or at once
    /// when a transition is asked for before then (the transition moves this scene out).
    void runWithScene(Scene* scene);
    /// Replaces the top of the stack with scene; the old one is released when the change
    /// takes effect (at the next safe point).
    void replaceScene(Scene* scene);
    /// Puts scene on top; the scene beneath stays alive but leaves the running scene (its
    /// timers, actions and listeners stop) until it is on top again.
    void pushScene(Scene* scene);
    /// Removes the top scene; the one beneath runs again as it was left. The last scene
    /// cannot be popped (an assertion message; use end()).
    void popScene();
    /// Removes every scene but the bottom one.
    void popToRootScene();
    /// The scene that is running (entered), or null before the first frame.
    Scene* getRunningScene() const { return _runningScene; }
    /// Number of scenes on the stack.
    std::size_t getSceneStackSize() const { return _stack.size(); }
    /// True while a transition runs (input is blocked then).
    bool isInTransition() const;

    // ---- Frame loop --------------------------------------------------------------------------
    /// Seconds between frames that the platform aims for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    /// Whether frame statistics are shown (a log line a second: draw calls and quads).
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    /// The counts of the last frame drawn (zero before the first, or without a renderer).
    const FrameStatistics& getFrameStatistics() const { return _frameStats; }
    /// The renderer reports a finished frame's counts here.
    void setFrameStatistics(const FrameStatistics& stats);
    /// Stops frames (no timers, actions or drawing) until startAnimation.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    /// Something outside the frame's timers and actions may have changed what the screen shows
    /// (input, a resized or uncovered window, the foreground): the next frames run.
    void requestFrames();
    /// Seconds until the screen may change: 0 while the next frame must run (input since the
    /// last frames, a scene change pending or just made, a transition, a running action, a
    /// timer every frame), else the time until the next timer is due (infinity: none). A loop
    /// on the wall clock may run and present no frame for that long, or until input.
    double secondsUntilChange() const;
    /// Time that passed with no frame run on a still screen: the timers count it.
    void passStillTime(double seconds);
    /// Runs one frame of dt seconds; does nothing while stopped.
    void mainLoop(double dt);
    /// Visits the running scene with the renderer (called by mainLoop).
    void drawScene();
    /// Frames run so far.
    unsigned long getTotalFrames() const { return _totalFrames; }
    /// dt of the frame running now (or the last one).
    float getDeltaTime() const { return static_cast<float>(_deltaTime); }
    /// Asks the program to end after the current frame.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }

    // ---- Services ----------------------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    /// The renderer (null until the render module installs one; not owned).
    Renderer* getRenderer() const { return _renderer; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    /// Called around the visit of each frame with the renderer (e.g. clear, then flush).
    void setRenderHooks(std::function<void(Renderer*)> beforeVisit,
                        std::function<void(Renderer*)> afterVisit);
    /// The texture cache (owned by the render module; null until it installs one).
    TextureCache* getTextureCache() const { return _textureCache; }
    void setTextureCache(TextureCache* cache) { _textureCache = cache; }
    /// Runs fn when the director is destroyed, after the scenes are freed and before the services go (for
    /// caches owned by other modules). Hooks run once, last added first.
    void addDestroyHook(std::function<void()> fn) { _destroyHooks.push_back(std::move(fn)); }

    /// Runs fn at the end of every frame in which the running scene changed, after drawing and
    /// the autorelease pool, when what only the old scene held has been let go (the render
    /// module drops the textures nobody uses then). One hook; null removes it.
    void setSceneChangedHook(std::function<void()> fn) { _sceneChangedHook = std::move(fn); }
    /// Runs fn once, when runWithScene is given the first scene, before its first frame: the
    /// render module lets the driver prepare its first draw there, while that scene's pictures
    /// may still be decoding ahead on another thread. One hook; null removes it.
    void setFirstSceneHook(std::function<void()> fn) { _firstSceneHook = std::move(fn); }

    /// Applies a pending scene change now if there is one; the frame calls this at its safe
    /// points, and tests or drivers may call it between frames.
    void applyPendingSceneChange();

    /// Called by a transition when its movement has ended.
    void transitionFinished(TransitionScene* transition);

    /// True when scene is on the stack (a running scene that is not is about to go).
    bool isSceneOnStack(const Scene* scene) const;

private:
    Director();
    ~Director();
    void exitRunningScene();
    void enterFirstSceneBeforeTransition(Scene* incoming);

    View* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    TextureCache* _textureCache = nullptr;
    std::function<void(Renderer*)> _beforeVisit;
    std::function<void(Renderer*)> _afterVisit;
    std::vector<std::function<void()>> _destroyHooks;
    std::function<void()> _sceneChangedHook;
    std::function<void()> _firstSceneHook;
    bool _sceneChanged = false;  // the running scene changed during this frame
    // Frames still to run after the last change from outside the timers and actions: the frame
    // that shows it, and one more for what that frame's drawing set going (lazy layout).
    int _framesToRun = kFramesAfterChange;
    static constexpr int kFramesAfterChange = 2;

    Vector<Scene> _stack;
    Scene* _runningScene = nullptr;  // retained while running
    double _animationInterval = 1.0 / 60.0;
    double _deltaTime = 0.0;
    unsigned long _totalFrames = 0;
    bool _displayStats = false;
    FrameStatistics _frameStats;
    bool _animating = true;
    bool _ending = false;
    int _switching = 0;
};

}  // namespace engine
