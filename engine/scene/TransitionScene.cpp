/*
 * Shows one scene replacing another while holding a reference to both. onEnter tells the outgoing
 * scene that its exit has begun, enters the incoming one and calls the subclass's startTransition.
 * finish then reports to the director once, and handOver lets the outgoing scene go. onExit and
 * cleanup read the finished flag and the outgoing pointer to decide whether the two scenes are
 * still theirs to stop.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    ENGINE_CHECK_RETURN(incoming != nullptr, false, "transition: the incoming scene is null");
    if (!Scene::init()) return false;
    _duration = seconds < 0.f ? 0.f : seconds;
    // Retained before the old one is released, so that passing the scene already held cannot free
    // it.
    incoming->retain();
    safeRelease(_inScene);
    _inScene = incoming;
    return true;
}

TransitionScene::~TransitionScene() {
    safeRelease(_inScene);
    safeRelease(_outScene);
}

void TransitionScene::setOutScene(Scene* outgoing) {
    safeRetain(outgoing);
    safeRelease(_outScene);
    _outScene = outgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene && _outScene->isRunning()) _outScene->onExitTransitionDidStart();
    if (!_inScene->isRunning()) _inScene->onEnter();
    startTransition();
}

void TransitionScene::finish() {
    if (_finished) return;
    // Set before the director is called, so that a second or nested call does nothing.
    _finished = true;
    Director::getInstance()->transitionFinished(this);
}

void TransitionScene::finishNow() {
    if (_finished) return;
    jumpToEnd();
    finish();
}

void TransitionScene::jumpToEnd() {}

void TransitionScene::handOver() {
    Director* d = Director::getInstance();
    if (Scene* out = _outScene) {
        // Detached before the callbacks run, so that visit and onExit no longer reach this scene;
        // its reference is dropped last.
        _outScene = nullptr;
        if (out->isRunning()) out->onExit();
        if (!d->isSceneOnStack(out)) out->cleanup();
        out->release();
    }
    if (_inScene->isRunning()) _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::onExit() {
    // After handOver only the incoming scene is left, and it runs on: leave it alone.
    if (!_finished || _outScene) {
        if (_outScene && _outScene->isRunning()) _outScene->onExit();
        if (_inScene->isRunning()) _inScene->onExit();
    }
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Director* d = Director::getInstance();
    if (!_finished) {
        // Ended early: the scenes it carried go with it unless the stack still holds them.
        if (_outScene && !d->isSceneOnStack(_outScene)) _outScene->cleanup();
        if (!d->isSceneOnStack(_inScene)) _inScene->cleanup();
    }
    Scene::cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Both scenes get the parent's transform unchanged; the transition's own transform and
    // children play no part here.
    if (_outScene) _outScene->visit(renderer, parentToWorld);
    _inScene->visit(renderer, parentToWorld);
}

}  // namespace engine
