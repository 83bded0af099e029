// Touch and key dispatch: priorities, claiming, swallowing, pause, and changes from callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

// Sends touches and keys through the director's EventDispatcher and compares what the listeners
// wrote with an exact, ordered list. SetUp puts a scene with one layer on the director; tests hang
// nodes under that layer and attach listeners to them, since a node outside the running scene
// hears nothing. The listeners append to one shared journal, so its order is the order of
// delivery. Tests that look at a later stage clear the journal first. Touches default to id 0, so
// successive phases belong to the same touch.
class InputTest : public enginetest::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        director->runWithScene(sceneWithLayer(&layer));
        frames(1);
        dispatcher = director->getEventDispatcher();
    }
    // A listener that writes "NAME:phase" to the journal and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        // Registering the listener is what keeps it alive once the autorelease pool is cleared, so
        // hand the result to the dispatcher before that.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // `name` and `claims` are copied because the callback runs long after this function has
        // returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            // Written before the answer is given, so a listener that declines the touch still
            // leaves its "began" entry.
            journal.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancelled"); };
        return l;
    }
    Node* child(int z) {
        Node* n = Node::create();
        layer->addChild(n, z);
        return n;
    }
    void touch(TouchPhase phase, float x = 10, float y = 10, int id = 0) {
        dispatcher->dispatchTouchInDesign(phase, id, Vec2(x, y));
    }
    Layer* layer = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> journal;
};

TEST_F(InputTest, SceneGraphOrderIsTopMostFirstThenFixedPriorities) {
    Node* low = child(0);
    Node* high = child(5);
    Node* nested = Node::create();
    high->addChild(nested, -1);  // drawn before `high` itself, after `low`
    // Registration order is mixed here, so the order expected below can only come from the
    // dispatcher's sorting.
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed2", false, false), 2);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("low", false, false), low);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed1", false, false), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("high", false, false), high);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("nested", false, false), nested);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("layer", false, false), layer);
    // Nobody swallows, so all six hear it. The nodes are drawn layer, low, nested, high and are
    // asked in reverse; the fixed priorities follow, 1 before 2.
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(journal, (std::vector<std::string>{"high:began", "nested:began", "low:began", "layer:began",
                                                 "fixed1:began", "fixed2:began"}));
    // Reordering the nodes reorders the listeners.
    journal.clear();
    // Closes the first touch. No listener claimed it, so nothing is written and journal[0] below
    // is the new touch's first entry.
    touch(TouchPhase::ENDED);
    // 10 puts `low` above `high` at 5, which moves its listener from third place to first without
    // registering it again.
    low->setLocalZOrder(10);
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(journal[0], "low:began");
}

TEST_F(InputTest, ClaimantsGetTheLaterPhasesAndSwallowingStopsLowerListeners) {
    struct Case {
        const char* what;
        // Swallowing takes effect only together with a claim: in the third row `top` swallows but
        // does not claim, and `bottom` still hears everything.
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"claim and swallow", true, true, {"top:began", "top:moved", "top:ended"}},
        {"claim without swallowing", true, false,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"no claim", false, true, {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        // Drops the previous row's listeners. Its nodes stay under the layer but no longer hear
        // anything.
        dispatcher->removeAllEventListeners();
        journal.clear();
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("top", c.topClaims, c.topSwallows), child(2));
        // `bottom` claims in each row, so its later phases are missing only when BEGAN never
        // reached it.
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("bottom", true, false), child(1));
        touch(TouchPhase::BEGAN);
        touch(TouchPhase::MOVED, 20, 20);
        touch(TouchPhase::ENDED, 20, 20);
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

TEST_F(InputTest, TouchCarriesItsLocationsInDesignAndViewCoordinates) {
    director->getView()->setFrameSize(Size(1136, 640));
    director->getView()->setDesignResolutionSize(568, 320, ResolutionPolicy::NO_BORDER);  // 2 px a point
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Without this claim the ended callback, which fills `seen`, would not be called.
    l->onTouchBegan = [&](Touch* t, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getLocationInView(),
                t->getStartLocationInView()};
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, layer);
    dispatcher->dispatchTouchBegan(3, Vec2(100, 600));  // view pixels, origin top-left
    dispatcher->dispatchTouchMoved(3, Vec2(110, 590));
    dispatcher->dispatchTouchEnded(3, Vec2(120, 580));
    ASSERT_EQ(seen.size(), 5u);
    Node* inner = child(0);
    inner->setPosition(10, 10);
    inner->setScale(2);
    Touch* t = Touch::create(9);
    t->setTouchInfo(Vec2(30, 50), Vec2());
    // The node's position is taken off and its scale divided out: (30 - 10) / 2 = 10 and (50 - 10)
    // / 2 = 20.
    EXPECT_EQ(inner->convertTouchToNodeSpace(t), Vec2(10, 20));
    // View y runs down and design y up, at 2 pixels a point: (120, 580) becomes 120 / 2 = 60 and
    // (640 - 580) / 2 = 30. The previous location comes from the move, the start from the began.
    EXPECT_EQ(seen[0], Vec2(60, 30));
    EXPECT_EQ(seen[1], Vec2(55, 25));
    EXPECT_EQ(seen[2], Vec2(50, 20));
    EXPECT_EQ(seen[3], Vec2(120, 580));
    EXPECT_EQ(seen[4], Vec2(100, 600));
}

TEST_F(InputTest, ListenerRemovedDuringItsOwnCallbackIsSafeAndHearsNoMore) {
    EventListenerTouchOneByOne* self = recorder("self", true, false);
    // Copied out first, because the next statement replaces the callback that the new one still
    // has to call.
    auto began = self->onTouchBegan;
    self->onTouchBegan = [&, began](Touch* t, Event* e) {
        began(t, e);
        // The running lambda is stored in `self` and reads its captures again in the next
        // statement, so the dispatcher must keep the listener alive until the callback returns.
        dispatcher->removeEventListener(self);  // the dispatcher held the only reference
        // One added now does not hear this touch.
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("added", true, true), child(9));
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(self, child(3));
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("other", true, false), child(1));
    // Releases the references left from creation; before this, removing the listener would not
    // have freed it.
    engine::AutoreleasePool::current().clear();
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    EXPECT_EQ(journal, (std::vector<std::string>{"self:began", "other:began", "other:ended"}));
    journal.clear();
    touch(TouchPhase::BEGAN);
    // `added` sits at z 9 and swallows, so `other` no longer hears a began.
    EXPECT_EQ(journal, (std::vector<std::string>{"added:began"}));
}

TEST_F(InputTest, NodeFreedFromItsListenersCallback) {
    Node* piece = child(1);
    auto* l = recorder("piece", true, true);
    l->onTouchEnded = [&, piece](Touch*, Event*) {
        journal.push_back("piece:ended");
        piece->removeFromParent();  // frees the node and unregisters its listener
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, piece);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("under", true, false), child(0));
    // Leaves the layer as the owner of `piece`, so that removing it from its parent really frees
    // it inside the callback.
    engine::AutoreleasePool::current().clear();
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    // Only `under` is left: the listener of `piece` went with its node.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    journal.clear();
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(journal, (std::vector<std::string>{"under:began"}));
}

TEST_F(InputTest, PausedNodeHearsNothingUntilItsListenersResume) {
    // As the grill does: pause the layer, then give its listeners back at once.
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("layer", true, false), layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { journal.push_back("key " + std::to_string(static_cast<int>(code))); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    Node* kid = child(1);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("kid", false, false), kid);

    layer->pause();
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    // `keys` has no handler for a press, so only the release on the next line could write an
    // entry.
    dispatcher->dispatchKey(KeyCode::BACK, true);
    dispatcher->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"kid:began"})) << "pause is per node, not per subtree";

    journal.clear();
    // Listener pause is kept apart from the node's own pause, so one can be lifted without the
    // other.
    dispatcher->resumeEventListenersForTarget(layer);
    EXPECT_TRUE(layer->isPaused()) << "the node itself stays paused";
    dispatcher->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"key 6"}));

    journal.clear();
    // The layer is still paused here while its listeners are live; pausing again and resuming must
    // leave them live.
    layer->pause();
    layer->resume();
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(journal, (std::vector<std::string>{"kid:began", "layer:began"}));
}

// A modal layer opening over touches in progress: whatever is drawn beneath it loses them (a
// paused node silently), its own subtree and whatever is drawn above keep them.
TEST_F(InputTest, CancelTouchesBeneathANodeLeavesItsSubtreeAndWhatIsAbove) {
    Node* low = child(0);
    Node* deaf = child(1);
    Node* modal = child(5);
    Node* inner = Node::create();
    modal->addChild(inner, -1);  // drawn before the modal node itself, but part of it
    Node* high = child(10);
    for (auto named : {std::make_pair("low", low), std::make_pair("deaf", deaf), std::make_pair("inner", inner),
                       std::make_pair("high", high)})
        dispatcher->addEventListenerWithSceneGraphPriority(recorder(named.first, true, false), named.second);
    touch(TouchPhase::BEGAN);
    // Paused only after claiming the touch, so `deaf` has a claim to lose.
    deaf->pause();
    journal.clear();

    dispatcher->cancelTouchesBeneath(modal);
    EXPECT_EQ(journal, (std::vector<std::string>{"low:cancelled"}));

    journal.clear();
    // Resumed so that its silence below shows the claim is gone, not merely muted.
    deaf->resume();
    touch(TouchPhase::MOVED, 20, 20);
    touch(TouchPhase::ENDED, 20, 20);
    EXPECT_EQ(journal, (std::vector<std::string>{"high:moved", "inner:moved", "high:ended", "inner:ended"}));
}

TEST_F(InputTest, NodesOutsideTheRunningSceneHearNothing) {
    Node* loose = Node::create();
    // The node has no parent yet, so this reference keeps it alive; the release at the end
    // balances it.
    loose->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("loose", true, false), loose);
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    EXPECT_TRUE(journal.empty());
    // Joining the running scene is enough; the listener registered earlier starts to hear without
    // being added again.
    layer->addChild(loose);
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(journal, (std::vector<std::string>{"loose:began"}));
    loose->release();
}

TEST_F(InputTest, SecondBeganForTheSameIdCancelsTheFirstTouch) {
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("l", true, false), layer);
    touch(TouchPhase::BEGAN);
    // Id 0 is still in progress, so its claimant gets "cancelled" before the new "began".
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    touch(TouchPhase::ENDED);  // no touch in progress: nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"l:began", "l:cancelled", "l:began", "l:ended"}));
}

TEST_F(InputTest, LayerHandlersAreBoundBySetTouchEnabled) {
    struct Pad : public Layer {
        std::vector<std::string> calls;
        bool onTouchBegan(Touch*, Event*) override { calls.push_back("began"); return true; }
        void onTouchEnded(Touch*, Event*) override { calls.push_back("ended"); }
        void onKeyReleased(KeyCode code, Event*) override { calls.push_back("key" + std::to_string(int(code))); }
    };
    auto* pad = new Pad();
    pad->init();
    pad->autorelease();
    layer->addChild(pad);
    pad->setTouchEnabled(true, true);
    pad->setKeyboardEnabled(true);
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    dispatcher->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(pad->calls, (std::vector<std::string>{"began", "ended", "key6"}));
    // Unbinds the touch handlers, so the three calls recorded so far stay three.
    pad->setTouchEnabled(false);
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::ENDED);
    EXPECT_EQ(pad->calls.size(), 3u);
    // A cleanup drops the listeners; the keys the layer asked for come back with it.
    pad->retain();
    pad->removeFromParent();
    layer->addChild(pad);
    pad->release();
    dispatcher->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(pad->calls.back(), "key6");
    // The call before the removal was "key6" too, so the count is what proves that a new one
    // arrived.
    EXPECT_EQ(pad->calls.size(), 4u);
}

}  // namespace
