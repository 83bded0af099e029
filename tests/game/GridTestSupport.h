// Set-up shared by the grid tests: a running scene with frames of exactly 1/60 s, one finger
// driven through the director's event dispatcher (design points, origin bottom-left), and the
// log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace grid_tests {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogObserver([this](const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->applyPendingSceneChange();
    }
    void TearDown() override {
        engine::setLogObserver({});
        pool.clear();
        engine::Director::destroyInstance();
    }

    /// Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    }
    void down(engine::Vec2 p) { send(engine::TouchPhase::BEGAN, p); }
    void move(engine::Vec2 p) { send(engine::TouchPhase::MOVED, p); }
    void up(engine::Vec2 p) { send(engine::TouchPhase::ENDED, p); }
    void cancel(engine::Vec2 p) { send(engine::TouchPhase::CANCELLED, p); }
    /// Presses at from, moves by delta in steps of at most 10 points (each a real move), lifts
    /// at the end; returns the end point.
    engine::Vec2 drag(engine::Vec2 from, engine::Vec2 delta, bool lift = true) {
        down(from);
        const float length = std::max(std::abs(delta.x), std::abs(delta.y));
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 10.f)));
        for (int i = 1; i <= steps; ++i) move(from + delta * (static_cast<float>(i) / steps));
        if (lift) up(from + delta);
        return from + delta;
    }
    bool logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    engine::AutoreleasePool pool;  // before the scene, so that the scene's autorelease lands here
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;

private:
    void send(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchInDesign(phase, 0, p);
    }
};

}  // namespace grid_tests
