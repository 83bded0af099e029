// Timers: exact frames, per-node pause, changes from inside callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Scheduler.h"

namespace {

// Checks timers by counting how often their callbacks run, frame by frame. The tests put a node on
// screen, schedule lambdas or a member function that raise counters, advance time with frames()
// and compare the counters. A frame lasts 1/60 s, so intervals turn into whole frame counts and
// the expectations name exact frames, without tolerances. Timers count only once the scene has
// been entered, so one frame is spent on that before scheduling.
class SchedulerTest : public enginetest::EngineFixture {
public:
    engine::Layer* runLayer() {
        engine::Layer* layer = nullptr;
        director->runWithScene(sceneWithLayer(&layer));
        frames(1);  // enter
        return layer;
    }
    // Runs frames until `until` (counted from 1 after scheduling) and returns the frames at
    // which the counter grew.
    std::vector<int> firingFrames(const int& counter, int until) {
        std::vector<int> at;
        for (int f = 1; f <= until; ++f) {
            int before = counter;
            frames(1);
            // A frame is listed once however far the counter grew in it, so a double call within
            // one frame would not show.
            if (counter != before) at.push_back(f);
        }
        return at;
    }
};

struct Rhythm {
    // Seconds between calls; 0 asks for a call each frame.
    float interval;
    int until;
    std::vector<int> expected;
};

class TimerRhythmTest : public SchedulerTest, public ::testing::WithParamInterface<Rhythm> {};

TEST_P(TimerRhythmTest, FiresOnTheFramesThatCompleteEachInterval) {
    engine::Layer* layer = runLayer();
    int fired = 0;
    layer->schedule([&](float) { ++fired; }, GetParam().interval, "t");
    EXPECT_EQ(firingFrames(fired, GetParam().until), GetParam().expected);
}

// Two seconds are 120 frames, so 2400 frames must give twenty calls with no drift. A tenth of a
// second has no exact float value, and a sum falling just short of it would show up as frame 7
// instead of 6.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerRhythmTest,
                         ::testing::Values(Rhythm{2.0f, 2400, {120, 240, 360, 480, 600, 720, 840, 960, 1080, 1200,
                                                               1320, 1440, 1560, 1680, 1800, 1920, 2040, 2160,
                                                               2280, 2400}},
                                           Rhythm{0.1f, 30, {6, 12, 18, 24, 30}},
                                           Rhythm{0.f, 3, {1, 2, 3}}));

TEST_F(SchedulerTest, TwoSecondTimerUnderPauseAndResumeOfItsNode) {
    engine::Layer* layer = runLayer();
    engine::Node* sibling = engine::Node::create();
    layer->getParent()->addChild(sibling);
    int grill = 0, other = 0;
    layer->schedule([&](float) { ++grill; }, 2.0f, "grill");
    sibling->schedule([&](float) { ++other; }, 2.0f, "other");
    frames(90);  // 1.5 s
    layer->pause();
    EXPECT_TRUE(layer->isPaused());
    frames(600);  // ten seconds held: no time counts for the layer
    EXPECT_EQ(grill, 0);
    // The sibling has run 90 + 600 = 690 frames, which holds five full spans of 120.
    EXPECT_EQ(other, 5) << "pausing one node leaves others running";
    layer->resume();
    frames(29);
    EXPECT_EQ(grill, 0);
    frames(1);  // 90 + 30 frames of unpaused time = 2 s
    EXPECT_EQ(grill, 1);
    frames(120);
    EXPECT_EQ(grill, 2);
}

TEST_F(SchedulerTest, UnscheduleFromItsOwnCallbackAndRescheduleInside) {
    engine::Layer* layer = runLayer();
    int a = 0, b = 0, c = 0;
    layer->schedule([&](float) {
        ++a;
        // The timer is removed while its own callback still runs, so the scheduler must keep the
        // lambda alive until it returns.
        layer->unschedule("a");
        // A timer made inside a callback starts counting with the next frame.
        layer->schedule([&](float) { ++b; }, 0.f, "b");
    }, 0.f, "a");
    layer->schedule([&](float) { ++c; }, 0.f, "c");
    frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1) << "unscheduling one timer does not skip the next";
    frames(2);
    EXPECT_EQ(a, 1);
    // Made in frame 1, b first runs in frame 2 and again in frame 3.
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(layer->isScheduled("a"));
    EXPECT_TRUE(layer->isScheduled("b"));
}

TEST_F(SchedulerTest, CallbackMayFreeItsOwnNode) {
    engine::Layer* layer = runLayer();
    engine::Node* doomed = engine::Node::create();
    layer->addChild(doomed);
    int calls = 0;
    doomed->schedule([&, doomed](float) {
        ++calls;
        doomed->removeFromParent();  // the last reference: freed once the callback returns
    }, 0.f, "self-destruct");
    // Taken while the node still exists, so its release shows as exactly one less.
    std::size_t live = engine::Ref::liveCount();
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Ref::liveCount(), live - 1);
}

TEST_F(SchedulerTest, OnceAndMemberFunctionTimers) {
    struct Grill : public engine::Layer {
        int ticks = 0;
        void bake(float) { ++ticks; }
    };
    auto* grill = new Grill();
    grill->init();
    grill->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(grill);
    director->runWithScene(scene);
    frames(1);
    grill->schedule(&Grill::bake, 0.5f);
    EXPECT_TRUE(grill->isScheduled(&Grill::bake));
    int once = 0;
    grill->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // One second: bake comes due at frames 30 and 60, the single call at frame 15.
    frames(60);
    EXPECT_EQ(grill->ticks, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(grill->isScheduled("once"));
    grill->unschedule(&Grill::bake);
    frames(60);
    EXPECT_EQ(grill->ticks, 2);
}

}  // namespace
