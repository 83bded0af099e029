// Set-up of the widget tests: a running scene, frames of exactly 1/60 s, and one finger driven
// through the real event dispatcher (design points, origin bottom-left).
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace testing_widgets {

/// Runs frames of one running scene and sends touches to it.
class WidgetScene {
public:
    WidgetScene() {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->applyPendingSceneChange();
    }
    /// Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    }
    void down(float x, float y) { send(engine::TouchPhase::BEGAN, x, y); }
    void move(float x, float y) { send(engine::TouchPhase::MOVED, x, y); }
    void up(float x, float y) { send(engine::TouchPhase::ENDED, x, y); }
    void cancel(float x, float y) { send(engine::TouchPhase::CANCELLED, x, y); }

    engine::Scene* scene = nullptr;

private:
    void send(engine::TouchPhase phase, float x, float y) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchInDesign(phase, 0, engine::Vec2(x, y));
    }
};

/// The pool of a test, made before the scene so that the scene's autorelease lands in it.
struct TestPool {
    engine::AutoreleasePool pool;
};

/// A fixture without graphics: the director starts afresh for every test.
class WidgetTest : public ::testing::Test, protected TestPool, public WidgetScene {
protected:
    void TearDown() override {
        pool.clear();
        engine::Director::destroyInstance();
    }
};

}  // namespace testing_widgets
