#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance() {
    if (!g_director) return;
    delete g_director;
    g_director = nullptr;
}

Director::Director() {
    // The thread that makes the director owns the engine's objects from now on.
    bindEngineThread();
    // Services first: views and scenes made later reach them through getInstance().
    g_director = this;
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
    _view = View::create(Size(1136.f, 640.f));
    _view->retain();
}

Director::~Director() {
    // Scenes go first, while the services their nodes unregister from still exist.
    exitRunningScene();
    _stack.clear();
    AutoreleasePool::current().clear();
    _sceneChangedHook = nullptr;
    _firstSceneHook = nullptr;
    for (auto it = _destroyHooks.rbegin(); it != _destroyHooks.rend(); ++it) (*it)();
    _destroyHooks.clear();
    AutoreleasePool::current().clear();
    // Each service is unhooked before it goes, so that objects freed by its destructor (a
    // listener's captured node, say) do not call back into it.
    auto drop = [](auto*& service) {
        auto* s = service;
        service = nullptr;
        if (s) s->release();
    };
    drop(_eventDispatcher);
    drop(_actionManager);
    drop(_scheduler);
    drop(_view);
    unbindEngineThread();
}

void Director::setView(View* view) {
    if (!view || view == _view) return;
    view->retain();
    safeRelease(_view);
    _view = view;
}

Size Director::getWinSize() const { return _view->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return _view->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return _view->getVisibleOrigin(); }

// ---- Scene stack ---------------------------------------------------------------------------------
// The stack changes at once; the running scene follows the top of the stack at the next safe point
// (applyPendingSceneChange), so several changes in one callback collapse into one switch.

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT_ENGINE_THREAD("Director::runWithScene");
    ENGINE_CHECK_RETURN(scene != nullptr, , "runWithScene: the scene is null");
    ENGINE_CHECK_RETURN(_stack.empty(), , "runWithScene: a scene runs already; use replaceScene");
    _stack.pushBack(scene);
    if (_firstSceneHook) {
        auto hook = std::move(_firstSceneHook);
        _firstSceneHook = nullptr;
        hook();
    }
}

void Director::enterFirstSceneBeforeTransition(Scene* incoming) {
    // A transition shows the running scene leaving. Asked for before the first frame, there is
    // none yet: set the first scene up now so that it is the one that moves out.
    if (!_runningScene && !_stack.empty() && dynamic_cast<TransitionScene*>(incoming))
        applyPendingSceneChange();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT_ENGINE_THREAD("Director::replaceScene");
    ENGINE_CHECK_RETURN(scene != nullptr, , "replaceScene: the scene is null");
    enterFirstSceneBeforeTransition(scene);
    if (_stack.empty()) {
        _stack.pushBack(scene);
        return;
    }
    scene->retain();
    _stack.erase(_stack.size() - 1);
    _stack.pushBack(scene);
    scene->release();
}

void Director::pushScene(Scene* scene) {
    ENGINE_ASSERT_ENGINE_THREAD("Director::pushScene");
    ENGINE_CHECK_RETURN(scene != nullptr, , "pushScene: the scene is null");
    enterFirstSceneBeforeTransition(scene);
    _stack.pushBack(scene);
}

void Director::popScene() {
    ENGINE_ASSERT_ENGINE_THREAD("Director::popScene");
    ENGINE_CHECK_RETURN(_stack.size() > 1, , "popScene: the last scene cannot be popped");
    _stack.erase(_stack.size() - 1);
}

void Director::popToRootScene() {
    while (_stack.size() > 1) _stack.erase(_stack.size() - 1);
}

bool Director::isSceneOnStack(const Scene* scene) const { return scene && _stack.contains(scene); }

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(_runningScene) != nullptr; }

void Director::exitRunningScene() {
    Scene* old = _runningScene;
    if (!old) return;
    _runningScene = nullptr;
    if (old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    // A scene that left the stack is done for: its timers, actions and listeners end with it.
    if (!isSceneOnStack(old)) old->cleanup();
    old->release();
}

void Director::transitionFinished(TransitionScene* transition) {
    // Put the incoming scene where the transition stood; the switch happens at the safe point.
    const auto& raw = _stack.raw();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == transition) {
            Scene* in = transition->getInScene();
            in->retain();
            _stack.erase(i);
            _stack.insert(i, in);
            in->release();
            return;
        }
    }
}

void Director::applyPendingSceneChange() {
    if (_switching > 0) return;  // an enter or exit hook asked for a change: the loop below sees it
    ++_switching;
    const Scene* before = _runningScene;
    // Hooks run here may change the stack again; follow it until it holds still.
    for (int guard = 0;; ++guard) {
        Scene* top = _stack.empty() ? nullptr : _stack.back();
        if (top == _runningScene) break;
        if (guard == 16) {
            // Enter hooks that keep asking for another scene: let the next frame go on with it.
            ENGINE_ASSERT(false, "scene changes requested from enter hooks do not settle");
            break;
        }
        auto* finished = dynamic_cast<TransitionScene*>(_runningScene);
        if (finished && !finished->isFinished() && isSceneOnStack(finished)) {
            // A scene pushed over a transition that has not ended: it could not take its movement
            // up again when uncovered, so it ends now and leaves the incoming scene in its place.
            finished->finishNow();
            continue;
        }
        if (finished && finished->isFinished() && isSceneOnStack(finished->getInScene())) {
            // The incoming scene is entered already: it simply becomes the running scene (and
            // leaves in turn below if another scene has been put on top of it meanwhile).
            Scene* in = finished->getInScene();
            in->retain();
            _runningScene = in;
            _eventDispatcher->setInputBlocked(false);
            finished->handOver();
            finished->onExit();
            finished->cleanup();
            finished->release();
            continue;
        }
        auto* transition = dynamic_cast<TransitionScene*>(top);
        if (transition) {
            // The outgoing scene stays entered until the transition ends.
            Scene* out = _runningScene;
            _runningScene = nullptr;
            if (auto* unfinished = dynamic_cast<TransitionScene*>(out)) {
                // A transition replaced before its end: end it now.
                _runningScene = unfinished;
                exitRunningScene();
                out = nullptr;
            }
            transition->setOutScene(out);
            if (out) out->release();  // the transition holds it now
            _eventDispatcher->cancelAllTouches();
            _eventDispatcher->setInputBlocked(true);
            top->retain();
            _runningScene = top;
            top->onEnter();
            continue;
        }
        if (isInTransition()) _eventDispatcher->setInputBlocked(false);
        exitRunningScene();
        if (top) {
            top->retain();
            _runningScene = top;
            top->onEnter();
            if (_runningScene == top && top->isRunning()) top->onEnterTransitionDidFinish();
        }
    }
    if (_runningScene != before) _sceneChanged = true;
    --_switching;
}

// ---- Frame loop ----------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    ENGINE_CHECK_RETURN(seconds > 0.0, , "setAnimationInterval: the interval must be positive");
    _animationInterval = seconds;
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() {
    _animating = true;
    requestFrames();
}

void Director::requestFrames() { _framesToRun = kFramesAfterChange; }

double Director::secondsUntilChange() const {
    const Scene* top = _stack.empty() ? nullptr : _stack.back();
    if (_framesToRun > 0 || top != _runningScene || isInTransition() || _actionManager->hasRunningActions())
        return 0.0;
    return _scheduler->secondsUntilNextTimer();
}

void Director::passStillTime(double seconds) {
    if (seconds > 0.0) _scheduler->passTime(seconds);
}

void Director::setRenderHooks(std::function<void(Renderer*)> beforeVisit,
                              std::function<void(Renderer*)> afterVisit) {
    _beforeVisit = std::move(beforeVisit);
    _afterVisit = std::move(afterVisit);
}

void Director::setFrameStatistics(const FrameStatistics& stats) {
    _frameStats = stats;
    // Once a second at the frame rate: enough to watch, not a line a frame.
    const auto perSecond = static_cast<unsigned long>(1.0 / _animationInterval + 0.5);
    if (_displayStats && perSecond > 0 && _totalFrames % perSecond == 0)
        logDetail("frame %lu: %d draw calls, %d quads", _totalFrames, stats.drawCalls, stats.quads);
}

void Director::mainLoop(double dt) {
    ENGINE_ASSERT_ENGINE_THREAD("Director::mainLoop");
    if (!_animating) return;
    _deltaTime = dt;
    applyPendingSceneChange();
    _scheduler->update(dt);
    _actionManager->update(dt);
    applyPendingSceneChange();
    drawScene();
    ++_totalFrames;
    if (_framesToRun > 0) --_framesToRun;
    AutoreleasePool::current().clear();
    if (_sceneChanged) {
        _sceneChanged = false;
        requestFrames();
        if (_sceneChangedHook) _sceneChangedHook();
    }
}

void Director::drawScene() {
    if (!_renderer) return;
    if (_beforeVisit) _beforeVisit(_renderer);
    if (_runningScene) _runningScene->visit(_renderer, AffineTransform::IDENTITY);
    if (_afterVisit) _afterVisit(_renderer);
}

}  // namespace engine
