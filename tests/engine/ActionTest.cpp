// Actions: exact timing of sequences, moves, frame animations, and stopping from call-backs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/String.h"

using namespace engine;

namespace {

class ActionTest : public enginetest::EngineFixture {
public:
    // The scene runs one frame before the layer is handed out, so the frame counts in the tests
    // start after it.
    Layer* runLayer() {
        Layer* layer = nullptr;
        director->runWithScene(sceneWithLayer(&layer));
        frames(1);
        return layer;
    }
};

// A node that records the frames it is asked to show.
class FrameRecorder : public Node, public AnimationFrameTarget {
public:
    // Every frame passed in must be a String, since the cast is unchecked. Direct calls are
    // recorded just like those made by an action.
    void showAnimationFrame(Ref* frame) override {
        current = frame;
        shown.push_back(static_cast<String*>(frame)->getString());
    }
    // The original frame can be put back after an animation because it is read from here; the
    // animation's own list does not contain it.
    Ref* currentAnimationFrame() const override { return current; }
    Ref* current = nullptr;
    std::vector<std::string> shown;
};

TEST_F(ActionTest, SequenceWithDelaysAndCallbacksRunsOnExactFrames) {
    Layer* layer = runLayer();
    std::vector<std::string> events;
    int frame = 0;
    // what is captured by value because the parameter is gone once mark returns; events and frame
    // are captured by reference so that each callback sees the current frame number.
    auto mark = [&](const char* what) { return CallFunc::create([&, what] { events.push_back(what + std::string("@") + std::to_string(frame)); }); };
    layer->runAction(Sequence::create({mark("start"), DelayTime::create(0.2f), mark("a"),
                                       MoveTo::create(0.1f, Vec2(60, 0)), mark("b"), DelayTime::create(2.0f),
                                       mark("c")}));
    // The loop counts in the outer frame variable, which the callbacks read. At 60 frames a second
    // 0.2 s ends on frame 12, the 0.1 s move on 12 + 6 = 18 and the 2 s delay on 18 + 120 = 138.
    // Callbacks take no time of their own.
    for (frame = 1; frame <= 200; ++frame) frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "a@12", "b@18", "c@138"}));
    EXPECT_EQ(layer->getPosition(), Vec2(60, 0));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveToGoesInAStraightLineAndLandsExactly) {
    Layer* layer = runLayer();
    layer->setPosition(10, 20);
    layer->runAction(MoveTo::create(0.5f, Vec2(70, -10)));
    // Half of the 30 frames: x is 10 + 60 / 2 = 40 and y is 20 - 30 / 2 = 5. Only the end point is
    // compared exactly, as the steps between may carry rounding.
    frames(15);
    EXPECT_NEAR(layer->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(layer->getPositionY(), 5, 1e-3);
    frames(15);
    EXPECT_EQ(layer->getPosition(), Vec2(70, -10));
}

TEST_F(ActionTest, AnimateSwitchesFramesAndRepeatsForever) {
    runLayer();
    auto* sprite = new FrameRecorder();
    sprite->init();
    sprite->autorelease();
    director->getRunningScene()->addChild(sprite);
    Vector<Ref> frameList;
    for (const char* f : {"f0", "f1", "f2"}) frameList.pushBack(String::create(f));
    Animation* animation = Animation::create(frameList, 0.1f);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // Each frame shows for six frames of the loop; the loop restarts without a gap.
    std::vector<std::string> perFrame;
    for (int i = 0; i < 36; ++i) {
        frames(1);
        perFrame.push_back(static_cast<String*>(sprite->current)->getString());
    }
    // Two loops of three pictures at six frames each make 36 entries, as many as were sampled. The
    // first sample is taken at 1/60 s, not at 0, so one f0 drops off the front; the last falls at
    // 36/60 = 0.6 s, where the third loop begins, so one f0 joins the end.
    std::vector<std::string> expected;
    for (int loop = 0; loop < 2; ++loop)
        for (const char* f : {"f0", "f1", "f2"})
            for (int k = 0; k < 6; ++k) expected.push_back(f);
    // Frame i shows on the frames whose time lies in [i × 0.1, (i + 1) × 0.1).
    expected.erase(expected.begin());
    expected.push_back("f0");
    EXPECT_EQ(perFrame, expected);
}

TEST_F(ActionTest, AnimationCanPutTheOriginalFrameBack) {
    runLayer();
    auto* sprite = new FrameRecorder();
    sprite->init();
    sprite->autorelease();
    director->getRunningScene()->addChild(sprite);
    String* original = String::create("original");
    // Shown by hand before the action starts, so it is both the first recorded entry and the
    // picture to return to.
    sprite->showAnimationFrame(original);
    Vector<Ref> frameList;
    frameList.pushBack(String::create("a"));
    frameList.pushBack(String::create("b"));
    Animation* animation = Animation::create(frameList, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // The two pictures last 0.1 s, or six frames; the rest leave room to show that nothing follows
    // the restored one.
    frames(10);
    EXPECT_EQ(sprite->shown, (std::vector<std::string>{"original", "a", "b", "original"}));
}

// Both actions are due on frame 6: the first stops everything, while the repeating one would fire
// a second time. A count that stays at 1 proves that neither the rest of the stopping sequence nor
// the other action still runs.
TEST_F(ActionTest, CallbackMayStopEveryActionOfItsNode) {
    Layer* layer = runLayer();
    int after = 0;
    layer->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([layer] { layer->stopAllActions(); }),
                                       CallFunc::create([&] { ++after; })}));
    layer->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++after; })})));
    frames(5);
    EXPECT_EQ(after, 1) << "the repeating one fired once at frame 3";
    frames(60);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackMayRemoveAndFreeItsOwnNode) {
    Layer* layer = runLayer();
    Node* piece = Node::create();
    layer->addChild(piece);
    int after = 0;
    piece->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([piece] { piece->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
    // Emptying the pool drops the temporary references from the setup, so a later fall in the live
    // count comes from the removal and not from leftovers.
    AutoreleasePool::current().clear();
    const std::size_t live = Ref::liveCount();
    // The removal happens on frame 3, from inside a callback owned by the node being removed.
    frames(10);
    EXPECT_EQ(after, 0) << "cleanup of the removed node ends the rest of its sequence";
    EXPECT_LT(Ref::liveCount(), live) << "the node and its actions are gone";
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ActionTest, PausedNodeHoldsItsActions) {
    Layer* layer = runLayer();
    layer->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    frames(30);
    layer->pause();
    // Far more than the 30 frames the move still needs, so a pause that let time pass would show.
    // After resuming, exactly those 30 finish it.
    frames(100);
    EXPECT_NEAR(layer->getPositionX(), 30, 1e-3);
    layer->resume();
    frames(30);
    EXPECT_EQ(layer->getPositionX(), 60);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitForIt) {
    runLayer();
    Node* loose = Node::create();
    // The node has no parent for the next 20 frames, so this reference keeps it alive until it is
    // added to the scene; the release at the end balances it.
    loose->retain();
    loose->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    frames(20);
    EXPECT_EQ(loose->getPositionX(), 0) << "not in the running scene";
    director->getRunningScene()->addChild(loose);
    // Exactly the 0.1 s of the move: the 20 frames spent outside the scene counted for nothing.
    frames(6);
    EXPECT_EQ(loose->getPositionX(), 10);
    loose->release();
}

}  // namespace
