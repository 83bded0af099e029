// The application's frame loop on the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/MoveTo.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackendEventSink.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// Counts frames; ends the program after `lifetime` frames; background and foreground stop and
// restart the frame loop as the game does.
class CountingApp : public Application {
public:
    explicit CountingApp(int lifetime) : _lifetime(lifetime) {}
    // The timer is set on the scene before runWithScene, so it is in place when the scene enters.
    // Its interval of 0 makes it fire once per frame, so dts gets one entry for each frame the
    // director really ran.
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->schedule([this](float dt) {
            dts.push_back(dt);
            // Compared with ==, so the end is asked for once, in the frame that brings dts to
            // _lifetime entries. The background test passes 1000 and runs far fewer frames, so
            // there the director never ends by itself.
            if (static_cast<int>(dts.size()) == _lifetime) Director::getInstance()->end();
        }, 0.f, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
    std::vector<float> dts;

private:
    int _lifetime;
};

class ApplicationTest : public enginetest::EngineFixture {};

TEST_F(ApplicationTest, RunLoopStepsTheFixedClockUntilTheDirectorEnds) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.open(BackendConfig{Size(800, 600)}));
    CountingApp app(90);
    ASSERT_TRUE(app.launch(backend));
    EXPECT_EQ(director->getView()->getFrameSize(), Size(800, 600));
    EXPECT_EQ(app.run(backend), 0);
    ASSERT_EQ(app.dts.size(), 90u);
    for (float dt : app.dts) EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
    EXPECT_EQ(Application::getInstance(), &app);
}

TEST_F(ApplicationTest, BackgroundHookStopsFramesUntilForeground) {
    HeadlessBackend backend;
    backend.open(BackendConfig{Size(1136, 640)});
    CountingApp app(1000);
    app.launch(backend);
    for (int i = 0; i < 5; ++i) app.runFrame(backend, 1.0 / 60);
    app.onEnterBackground();
    for (int i = 0; i < 5; ++i) app.runFrame(backend, 1.0 / 60);
    // The first five frames filled dts. The five run in the background must add nothing, though
    // runFrame was still called for them.
    EXPECT_EQ(app.dts.size(), 5u);
    app.onEnterForeground();
    app.runFrame(backend, 1.0 / 60);
    // One frame after the return to the foreground adds just one entry, so the stopped frames are
    // not made up for.
    EXPECT_EQ(app.dts.size(), 6u);
}

// The simulated clock with the loop's sleeps in it: waiting for events passes time up to the
// next scripted event, whose callback then runs in the next poll; every present is noted.
class SleepingBackend : public HeadlessBackend {
public:
    struct Scripted {
        double at;
        std::function<void(BackendEventSink&)> happen;
    };
    double waitForNextFrame(double) override {
        now += getStep();
        return getStep();
    }
    double waitForEvents(double timeout) override {
        double until = now + timeout;
        if (_next < script.size()) until = std::min(until, script[_next].at);
        const double waited = std::max(0.0, until - now);
        now += waited;
        ++naps;
        return waited;
    }
    void pollEvents(BackendEventSink& sink) override {
        while (_next < script.size() && script[_next].at <= now + 1e-9) script[_next++].happen(sink);
    }
    void endFrame() override { presents.push_back(now); }
    // Presents between two times.
    int presentsBetween(double from, double to) const {
        int n = 0;
        for (double t : presents) n += t >= from && t < to;
        return n;
    }
    double now = 0.0;
    int naps = 0;
    std::vector<Scripted> script;
    std::vector<double> presents;

private:
    std::size_t _next = 0;
};

// An empty screen with a timer at 3 s and the end at 10 s; nothing else moves.
class StillApp : public Application {
public:
    explicit StillApp(SleepingBackend& backend) : _backend(backend) {}
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->scheduleOnce([this](float) { timerFiredAt = _backend.now; }, 3.f, "timer");
        // Not the scene's: it goes at 7 s.
        Director::getInstance()->getScheduler()->schedule([](float) { Director::getInstance()->end(); }, nullptr, 10.f,
                                                          "end", 0);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    double timerFiredAt = -1.0;

private:
    SleepingBackend& _backend;
};

TEST_F(ApplicationTest, StillScreenPresentsNothingAndWakesForTimerTouchAndSceneChange) {
    SleepingBackend backend;
    ASSERT_TRUE(backend.open(BackendConfig{Size(1136, 640)}));
    StillApp app(backend);
    Scene* next = Scene::create();
    next->retain();  // past the first frame's autorelease pool
    backend.script = {
        {5.0, [](BackendEventSink& sink) {
             sink.onTouch(TouchPhase::BEGAN, 0, Vec2(100, 100));
             sink.onTouch(TouchPhase::ENDED, 0, Vec2(100, 100));
         }},
        // Asked for outside any frame (a host's callback), not through input.
        {7.0, [next](BackendEventSink&) { Director::getInstance()->replaceScene(next); }},
    };
    ASSERT_TRUE(app.launch(backend));
    EXPECT_EQ(app.run(backend), 0);

    const double frame = 1.0 / 60.0;
    // The timer fires on time, in the frame that was woken for it.
    EXPECT_NEAR(app.timerFiredAt, 3.0, frame + 1e-6);
    EXPECT_EQ(director->getRunningScene(), next);
    // Frames at the start, around each wake and at the end; none in between.
    EXPECT_GE(backend.presentsBetween(0.0, 0.1), 1);
    EXPECT_GE(backend.presentsBetween(2.98, 3.1), 1);
    EXPECT_GE(backend.presentsBetween(5.0, 5.1), 1);
    EXPECT_GE(backend.presentsBetween(7.0, 7.1), 1);
    EXPECT_GE(backend.presentsBetween(9.98, 10.1), 1);
    EXPECT_EQ(backend.presentsBetween(0.1, 2.98) + backend.presentsBetween(3.1, 5.0) +
                  backend.presentsBetween(5.1, 7.0) + backend.presentsBetween(7.1, 9.98),
              0);
    EXPECT_LE(backend.presents.size(), 16u) << "of 600 frames in 10 s";
    EXPECT_GT(backend.naps, 0);
    next->release();
}

TEST_F(ApplicationTest, ScreenIsStillOnlyWithoutInputRunningActionsOrEveryFrameTimers) {
    const double inf = std::numeric_limits<double>::infinity();
    Layer* layer = nullptr;
    director->runWithScene(sceneWithLayer(&layer));
    EXPECT_EQ(director->secondsUntilChange(), 0.0) << "the first frame is to come";
    frames(3);
    EXPECT_EQ(director->secondsUntilChange(), inf);

    layer->runAction(MoveTo::create(0.5f, Vec2(10, 10)));
    EXPECT_EQ(director->secondsUntilChange(), 0.0) << "an action runs";
    layer->pause();
    EXPECT_EQ(director->secondsUntilChange(), inf) << "a held action moves nothing";
    layer->resume();
    frames(40);  // the action ends, and the frame after it
    EXPECT_EQ(director->secondsUntilChange(), inf);

    layer->scheduleOnce([](float) {}, 2.f, "later");
    EXPECT_NEAR(director->secondsUntilChange(), 2.0, 1e-9);
    director->passStillTime(0.5);
    EXPECT_NEAR(director->secondsUntilChange(), 1.5, 1e-9);
    director->getScheduler()->setTimeScale(0.5f);
    EXPECT_NEAR(director->secondsUntilChange(), 3.0, 1e-9) << "slowed time comes due later";
    director->getScheduler()->setTimeScale(1.f);
    layer->schedule([](float) {}, "everyFrame");
    EXPECT_EQ(director->secondsUntilChange(), 0.0);
    layer->unschedule("everyFrame");

    director->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
    EXPECT_EQ(director->secondsUntilChange(), 0.0) << "a key may change the screen";
    frames(2);
    EXPECT_NEAR(director->secondsUntilChange(), 1.5 - 2 * enginetest::kFrame, 1e-6);
}

}  // namespace
