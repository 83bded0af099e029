// The director: scene stack, safe-point scene changes, transitions, view and frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/transitions/TransitionMoveInL.h"
#include "engine/transitions/TransitionMoveInR.h"

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using enginetest::JournalNode;

namespace {

// Gives the director tests scenes that report entering and leaving, and listeners that count
// touches. Nodes and listeners hold plain pointers into journal and counters, so these must
// outlive the scenes that use them. The members are public because the step table's lambdas reach
// them through a DirectorTest pointer, which protected access would not allow from a test body.
class DirectorTest : public enginetest::EngineFixture {
public:
    // A scene named `name` with one journal child, both writing to the journal.
    Scene* journalScene(const std::string& name) {
        Scene* scene = Scene::create();
        scene->setName(name);
        scene->addChild(JournalNode::create(name, &journal));
        return scene;
    }
    // A touch listener on node that counts the touches it is offered.
    int* countTouches(engine::Node* node) {
        // Each counter is allocated on its own, so the pointer given to the listener stays valid
        // when the vector grows.
        counters.push_back(std::make_unique<int>(0));
        int* count = counters.back().get();
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [count](engine::Touch*, engine::Event*) { ++*count; return true; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return count;
    }
    // Sends a complete touch in design coordinates. The end follows with the same id 0, so no
    // touch is left open for the next tap.
    void tap(float x, float y) {
        director->getEventDispatcher()->dispatchTouchInDesign(engine::TouchPhase::BEGAN, 0, Vec2(x, y));
        director->getEventDispatcher()->dispatchTouchInDesign(engine::TouchPhase::ENDED, 0, Vec2(x, y));
    }
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(DirectorTest, StackOperationsRunHooksInOrder) {
    director->runWithScene(journalScene("A"));
    EXPECT_EQ(director->getRunningScene(), nullptr) << "takes effect at the next frame";
    frames(1);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getName(), "A");

    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the fixture as
        // their argument instead.
        void (*op)(DirectorTest*);
        std::vector<std::string> hooks;
        const char* running;
        std::size_t depth;
    } steps[] = {
        {"push B", [](DirectorTest* t) { t->director->pushScene(t->journalScene("B")); }, {"exit A", "enter B"}, "B", 2},
        {"push C", [](DirectorTest* t) { t->director->pushScene(t->journalScene("C")); }, {"exit B", "enter C"}, "C", 3},
        {"replace C by D", [](DirectorTest* t) { t->director->replaceScene(t->journalScene("D")); }, {"exit C", "enter D"}, "D", 3},
        {"pop D", [](DirectorTest* t) { t->director->popScene(); }, {"exit D", "enter B"}, "B", 2},
        {"push E", [](DirectorTest* t) { t->director->pushScene(t->journalScene("E")); }, {"exit B", "enter E"}, "E", 3},
        {"pop to root", [](DirectorTest* t) { t->director->popToRootScene(); }, {"exit E", "enter A"}, "A", 1},
    };
    // Each step starts from the stack the one before it left: A B, A B C, A B D, A B, A B E, A.
    // Reordering the rows therefore changes what they must expect. Only the hooks of the current
    // step are in the journal, as it is cleared first.
    for (auto& s : steps) {
        journal.clear();
        s.op(this);
        frames(1);
        EXPECT_EQ(journal, s.hooks) << s.what;
        EXPECT_EQ(director->getRunningScene()->getName(), s.running) << s.what;
        EXPECT_EQ(director->getSceneStackSize(), s.depth) << s.what;
    }
}

TEST_F(DirectorTest, SeveralChangesInOneCallbackCollapseIntoOneSwitch) {
    director->runWithScene(journalScene("A"));
    frames(1);
    journal.clear();
    director->pushScene(journalScene("B"));
    director->replaceScene(journalScene("C"));
    frames(1);
    // The stack changes with each call, but hooks run only for the scene that was running and the
    // one on top when the frame starts. B was already replaced by then, so it neither enters nor
    // exits.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "enter C"})) << "B never ran";
    // C took the place of B above A, hence two scenes and not three.
    EXPECT_EQ(director->getSceneStackSize(), 2u);
}

TEST_F(DirectorTest, PushedOverSceneIsAliveDeafAndFrozenThenRunsOnAsItWasLeft) {
    engine::Layer* layer = nullptr;
    director->runWithScene(sceneWithLayer(&layer));
    int ticks = 0;
    // Two seconds are 120 frames at 60 per second. The frame counts below are chosen around that
    // number.
    layer->schedule([&](float) { ++ticks; }, 2.0f, "tick");
    engine::Node* frozen = engine::Node::create();
    layer->addChild(frozen);
    frames(1);
    frozen->pause();  // paused by the game: must stay paused across push and pop
    int* heard = countTouches(layer);
    frames(59);  // one second into the two-second timer
    director->pushScene(Scene::create());
    // The push takes effect in this frame, so the scene beneath gets no time from it.
    frames(1);
    tap(10, 10);
    // Ten seconds, enough for five ticks if the timer beneath still ran.
    frames(600);
    EXPECT_EQ(ticks, 0) << "timers of the scene beneath do not run";
    EXPECT_EQ(*heard, 0) << "listeners of the scene beneath hear nothing";
    EXPECT_TRUE(layer->isRunning() == false);

    director->popScene();
    frames(1);  // the pop takes effect at the start of this frame, which counts
    EXPECT_TRUE(frozen->isPaused());
    // With the 60 frames before the push and the frame of the pop, this makes 119, one short of
    // the timer's two seconds.
    frames(58);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1) << "the timer goes on from where it stood";
    tap(10, 10);
    EXPECT_EQ(*heard, 1);
}

TEST_F(DirectorTest, ReplacedSceneIsFreedWithAllItsNodes) {
    director->runWithScene(Scene::create());
    frames(1);
    // Taken while one empty scene runs. The test ends with another empty scene running, so the two
    // counts can be compared directly.
    const std::size_t baseline = engine::Ref::liveCount();

    // A busy scene: nodes, timers, actions and listeners that all capture their nodes.
    engine::Layer* layer = nullptr;
    Scene* busy = sceneWithLayer(&layer);
    for (int i = 0; i < 20; ++i) {
        engine::Node* n = engine::Node::create();
        layer->addChild(n, i % 3);
        // The callback captures the node as a plain pointer. A retaining capture would make the
        // node and its timer keep each other alive, and the count would never return to the
        // baseline.
        n->schedule([n](float) { n->setPositionX(n->getPositionX() + 1); }, 0.5f, "walk");
        countTouches(n);
    }
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    director->replaceScene(busy);
    frames(2);
    // Shows that the busy scene really was alive, so that the return to the baseline below means
    // something.
    EXPECT_GT(engine::Ref::liveCount(), baseline + 20);

    director->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(engine::Ref::liveCount(), baseline) << "every node, listener and timer of the old scene is gone";
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(DirectorTest, SceneReplacedFromInsideATouchCallbackChangesAtTheNextFrame) {
    engine::Layer* layer = nullptr;
    director->runWithScene(sceneWithLayer(&layer));
    frames(1);
    bool layerAliveAfterReplace = false;
    auto* l = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, which the listener needs in order to get the end of it as
    // well.
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) { return true; };
    l->onTouchEnded = [&, layer](engine::Touch*, engine::Event*) {
        director->replaceScene(Scene::create());
        layer->setPosition(1, 1);  // still safe to touch: nothing changes before the safe point
        layerAliveAfterReplace = layer->isRunning();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    Scene* old = director->getRunningScene();
    tap(5, 5);
    EXPECT_TRUE(layerAliveAfterReplace);
    EXPECT_EQ(director->getRunningScene(), old);
    frames(1);
    // Compares addresses only and does not use old, which may be freed by now. The new scene was
    // created while the old one still lived, so the two addresses cannot be the same.
    EXPECT_NE(director->getRunningScene(), old);
}

// The parameter is true for the transition that comes in from the left and false for the one from
// the right.
class TransitionTest : public DirectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransitionTest, NewSceneSlidesInOldOneExitsAtTheEndInputIsOffMeanwhile) {
    const bool fromLeft = GetParam();
    director->getView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::NO_BORDER);
    // The slide covers the visible width, which under NO_BORDER can be less than the design width
    // of 960.
    const float visibleWidth = director->getVisibleSize().width;
    Scene* a = journalScene("A");
    director->runWithScene(a);
    frames(1);
    int* heardA = countTouches(a->getChildren().at(0));
    Scene* b = journalScene("B");
    // The listener is added before B is shown, so its silence during the slide comes from the
    // transition and not from a missing listener.
    int* heardB = countTouches(b->getChildren().at(0));
    journal.clear();
    // The two create calls return different pointer types, so both are cast to Scene* to give the
    // conditional one type.
    Scene* t = fromLeft ? static_cast<Scene*>(engine::TransitionMoveInL::create(0.2f, b))
                        : static_cast<Scene*>(engine::TransitionMoveInR::create(0.2f, b));
    director->replaceScene(t);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter B"}));
    EXPECT_TRUE(director->isInTransition());
    const float side = fromLeft ? -1.f : 1.f;
    // 0.2 s are twelve frames. The first one both starts the slide and moves it by a twelfth, so
    // eleven twelfths of the way remain.
    EXPECT_NEAR(b->getPositionX(), side * visibleWidth * (11.f / 12.f), 1e-2) << "after one of twelve frames";
    tap(100, 100);
    EXPECT_EQ(*heardA + *heardB, 0) << "no input during the transition";
    frames(5);
    // After six of twelve frames half the way is left, so the movement is linear in time.
    EXPECT_NEAR(b->getPositionX(), side * visibleWidth * 0.5f, 1e-2);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter B"})) << "A still runs";
    frames(6);  // frame 12 of 0.2 s ends the transition
    EXPECT_EQ(journal, (std::vector<std::string>{"enter B", "exit A"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(b->getPositionX(), 0.f);
    tap(100, 100);
    EXPECT_EQ(*heardB, 1);
}

INSTANTIATE_TEST_SUITE_P(BothSides, TransitionTest, ::testing::Values(true, false));

TEST_F(DirectorTest, PushUnderTransitionThenPopReturnsToTheSceneBeneath) {
    Scene* a = journalScene("A");
    director->runWithScene(a);
    frames(1);
    director->pushScene(engine::TransitionMoveInR::create(0.1f, journalScene("B")));
    // The slide of 0.1 s takes six frames, and one more leaves room for rounding.
    frames(7);
    EXPECT_EQ(director->getRunningScene()->getName(), "B");
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_FALSE(a->isRunning());
    journal.clear();
    director->popScene();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit B", "enter A"}));
    EXPECT_EQ(director->getRunningScene(), a);
}

// Both calls come before any frame, so A has never entered when the transition is asked for. The
// director still has to start A first, or the transition would have no scene to move out. This is
// checked for push, which keeps A on the stack, and for replace, which drops it.
TEST_F(DirectorTest, TransitionAskedForBeforeTheFirstFrameMovesTheFirstSceneOut) {
    for (bool push : {false, true}) {
        SCOPED_TRACE(push ? "push" : "replace");
        Scene* a = journalScene("A");
        director->runWithScene(a);
        auto* t = engine::TransitionMoveInL::create(0.1f, journalScene("B"));
        if (push) director->pushScene(t);
        else director->replaceScene(t);
        frames(1);
        ASSERT_TRUE(director->isInTransition());
        EXPECT_EQ(t->getOutScene(), a) << "the first scene is the one that moves out";
        frames(6);
        EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter B", "exit A"}));
        EXPECT_EQ(director->getRunningScene()->getName(), "B");
        EXPECT_EQ(director->getSceneStackSize(), push ? 2u : 1u);
        // The second pass needs a director that has run no scene. The fixture's pointer is renewed
        // because the old one dangles after this call, and the journal is cleared last to drop
        // what the teardown may have written.
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        journal.clear();
    }
}

TEST_F(DirectorTest, SceneShownOverAnUnfinishedTransitionEndsIt) {
    // E.g. a pop-up pushed by a timer of the incoming screen while it still slides in.
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed transition" : "replacing transition");
        Scene* a = journalScene("A");
        director->runWithScene(a);
        frames(1);
        Scene* b = journalScene("B");
        auto* t = engine::TransitionMoveInR::create(0.5f, b);
        if (pushed) director->pushScene(t);
        else director->replaceScene(t);
        // Five of the thirty frames that 0.5 s take, so the slide is still under way when C is
        // pushed.
        frames(5);
        director->pushScene(journalScene("C"));
        frames(1);
        EXPECT_EQ(director->getRunningScene()->getName(), "C");
        // A pushed transition leaves A, B and C on the stack. A replacing one has removed A, so
        // only B and C remain.
        EXPECT_EQ(director->getSceneStackSize(), pushed ? 3u : 2u) << "B stands where the transition stood";
        // The transition is finished first, which makes A exit, and only then does B give way to
        // C. B enters once and is not entered again when the slide is cut short.
        EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B", "enter C"}));
        director->popScene();
        frames(60);
        // The scene that comes back is B itself and not the transition that once wrapped it.
        EXPECT_EQ(director->getRunningScene(), b);
        EXPECT_FALSE(director->isInTransition());
        EXPECT_EQ(b->getPosition(), Vec2::ZERO) << "B at its place, no second slide";
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        journal.clear();
    }
}

TEST_F(DirectorTest, TransitionReplacedMidwayLeavesNothingBehind) {
    director->runWithScene(Scene::create());
    frames(1);
    const std::size_t baseline = engine::Ref::liveCount();
    director->replaceScene(engine::TransitionMoveInL::create(1.0f, journalScene("B")));
    // Ten of sixty frames, so both the outgoing scene and B are still held by the transition when
    // it is replaced.
    frames(10);
    director->replaceScene(Scene::create());
    frames(2);
    EXPECT_FALSE(director->isInTransition());
    // An empty scene ran when the baseline was taken and another runs now. Any surplus would be
    // the transition, one of its two scenes or the journal child.
    EXPECT_EQ(engine::Ref::liveCount(), baseline);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTimers) {
    engine::Layer* layer = nullptr;
    director->runWithScene(sceneWithLayer(&layer));
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0.f, "every frame");
    frames(3);
    EXPECT_EQ(ticks, 3) << "the scene enters at the start of the first frame, in time for its timers";
    director->stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 3);
    // Read after the stopped frames, so the last check covers only the frame that follows the
    // restart.
    unsigned long framesSoFar = director->getTotalFrames();
    director->startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(director->getTotalFrames(), framesSoFar + 1);
}

// One window size and one design size, with the part of the design that must stay visible and its
// lower left corner.
struct ViewCase {
    Size frame, design;
    Size visible;
    Vec2 origin;
};

class ViewTest : public DirectorTest, public ::testing::WithParamInterface<ViewCase> {};

// NO_BORDER scales by the larger of the two ratios of frame to design, so the frame is filled and
// the design is cut along one axis, equally at both ends. The visible size is the frame divided by
// that scale, and the origin is half of what was cut.
TEST_P(ViewTest, NoBorderFillsTheFrameAndCrops) {
    const ViewCase& c = GetParam();
    engine::View* view = director->getView();
    view->setFrameSize(c.frame);
    view->setDesignResolutionSize(c.design.width, c.design.height, engine::ResolutionPolicy::NO_BORDER);
    EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 1e-2);
    EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 1e-2);
    EXPECT_NEAR(director->getVisibleOrigin().x, c.origin.x, 1e-2);
    EXPECT_NEAR(director->getVisibleOrigin().y, c.origin.y, 1e-2);
    // The frame's corners are the visible area's corners (top-left pixel = top-left of view).
    Vec2 topLeft = view->viewToDesign(Vec2(0, 0));
    EXPECT_NEAR(topLeft.x, c.origin.x, 1e-2);
    // View coordinates count down from the top and design coordinates count up from the bottom, so
    // the top of the frame is the origin plus the visible height.
    EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-2);
    Vec2 bottomRight = view->viewToDesign(Vec2(c.frame.width, c.frame.height));
    EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 1e-2);
    EXPECT_NEAR(bottomRight.y, c.origin.y, 1e-2);
    // The two conversions must undo each other, also where the origin is not zero.
    Vec2 round = view->designToView(view->viewToDesign(Vec2(123, 45)));
    EXPECT_NEAR(round.x, 123, 1e-2);
    EXPECT_NEAR(round.y, 45, 1e-2);
}

// In the second case the ratios are 1136 / 960 = 1.183 and 640 / 640 = 1. The larger one leaves
// 640 / 1.183 = 540.85 of the height, and half of the missing 99.15 is the origin of 49.58. In the
// third, 768 / 640 = 1.2 wins and leaves 1024 / 1.2 = 853.33 of the width.
INSTANTIATE_TEST_SUITE_P(
    Frames, ViewTest,
    ::testing::Values(ViewCase{{1136, 640}, {1136, 640}, {1136, 640}, {0, 0}},
                      ViewCase{{1136, 640}, {960, 640}, {960, 540.85f}, {0, 49.58f}},   // wider frame: top and bottom cut
                      ViewCase{{1024, 768}, {960, 640}, {853.33f, 640}, {53.33f, 0}},  // squarer frame: sides cut
                      ViewCase{{2272, 1280}, {1136, 640}, {1136, 640}, {0, 0}}));

}  // namespace

namespace {

// Does without the fixture so that it controls the whole life of the director and of the pool. The
// count is taken before either exists, which means that the director's own objects have to be gone
// at the end too.
TEST(DirectorLifetime, DestroyingTheDirectorMidTransitionFreesEverything) {
    const std::size_t before = engine::Ref::liveCount();
    {
        // Declared first in the block and so destroyed last, after destroyInstance. Objects that
        // were only autoreleased are freed before the count is compared.
        engine::AutoreleasePool pool;
        Director* d = Director::getInstance();
        d->runWithScene(Scene::create());
        d->mainLoop(enginetest::kFrame);
        Scene* below = Scene::create();
        below->addChild(engine::Layer::create());
        d->pushScene(below);
        d->mainLoop(enginetest::kFrame);
        Scene* incoming = Scene::create();
        engine::Layer* layer = engine::Layer::create();
        incoming->addChild(layer);
        layer->setTouchEnabled(true);
        layer->schedule([](float) {}, 1.f, "t");
        d->pushScene(engine::TransitionMoveInL::create(1.f, incoming));
        // Five of the sixty frames of the slide, so that the director holds a scene below, an
        // outgoing one and an incoming one when it is destroyed.
        for (int i = 0; i < 5; ++i) d->mainLoop(enginetest::kFrame);
        ASSERT_TRUE(d->isInTransition());
        Director::destroyInstance();
    }
    // Asks with peekInstance because getInstance would create a new director.
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
