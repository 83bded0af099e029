// Scroll view: offsets and their limits, the animated offset and its last frame, the delegate,
// drags fed by hand or through dispatch, the glide after release and the spring back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WidgetFixture.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using testing_widgets::WidgetTest;

namespace {

struct Recorder : ScrollViewDelegate {
    std::vector<Vec2> offsets;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
};

/// A touch to feed by hand, at design point p.
Touch* fingerAt(const Vec2& p) {
    Touch* t = Touch::create(3);
    t->setTouchInfo(p, Vec2(p.x, 640 - p.y));
    return t;
}
void moveFinger(Touch* t, const Vec2& p) { t->moveTo(p, Vec2(p.x, 640 - p.y)); }

/// A look of w × h points without a picture.
Node* look(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

class ScrollViewTest : public WidgetTest {
protected:
    /// A 100 × 100 window at (50, 50) onto a container of content size.
    ScrollView* makeView(const Size& content, ScrollView::Direction direction) {
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->getContainer()->setContentSize(content);
        view->setDirection(direction);
        view->setPosition(Vec2(50, 50));
        view->setDelegate(&recorder);
        scene->addChild(view);
        return view;
    }
    Recorder recorder;
};

}  // namespace

TEST_F(ScrollViewTest, LimitsFollowTheContentSize) {
    struct Case {
        Size content;
        Vec2 min;
        Vec2 wanted, limited;
    };
    const Case cases[] = {
        // Wider and taller than the window: anywhere in [view − content, 0].
        {{300, 250}, {-200, -150}, {-120, -40}, {-120, -40}},
        {{300, 250}, {-200, -150}, {30, -400}, {0, -150}},
        // Narrower: rests at the left end; lower: rests with its top at the window's top.
        {{60, 40}, {40, 60}, {-10, 0}, {0, 60}},
        {{100, 100}, {0, 0}, {5, -5}, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(c.content, ScrollView::Direction::BOTH);
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), Vec2::ZERO);
        EXPECT_EQ(view->clampOffset(c.wanted), c.limited);
        view->removeFromParent();
    }
    // The node's size and the window's are one.
    ScrollView* view = makeView(Size(300, 250), ScrollView::Direction::BOTH);
    view->setContentSize(Size(50, 100));
    EXPECT_EQ(view->getViewSize(), Size(50, 100));
    EXPECT_EQ(view->minContainerOffset(), Vec2(-250, -150));
}

TEST_F(ScrollViewTest, OffsetSetAtOnceMovesTheContainerAndTellsTheDelegate) {
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    view->setContentOffset(Vec2(-120, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-120, 0));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-120, 0));
    // Set offsets are not limited: the grid view puts small content where it wants it.
    view->setContentOffset(Vec2(40, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(40, 0));
    EXPECT_EQ(recorder.offsets, (std::vector<Vec2>{{-120, 0}, {40, 0}}));
    // A world point on the container lands where the offset says.
    EXPECT_EQ(view->getContainer()->convertToWorldSpace(Vec2(10, 10)), Vec2(100, 60));
}

TEST_F(ScrollViewTest, AnimatedOffsetReachesItsTargetAtTheFrameItsDurationEnds) {
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    struct Case {
        float seconds;
        int frames;
    };
    for (const Case c : {Case{0.5f, 30}, Case{0.2f, 12}, Case{0.45f, 27}, Case{1.f / 60.f, 1}}) {
        SCOPED_TRACE(c.seconds);
        view->setContentOffset(Vec2(0, 0));
        recorder.offsets.clear();
        view->setContentOffsetInDuration(Vec2(-90, 0), c.seconds);
        EXPECT_TRUE(view->isAnimating());
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "nothing moves before the first frame";
        frames(c.frames - 1);
        if (c.frames > 1) {
            EXPECT_GT(view->getContentOffset().x, -90.f);
            EXPECT_LT(view->getContentOffset().x, 0.f);
            // Linear: half way through, half way there.
            EXPECT_NEAR(recorder.offsets[c.frames / 2 - 1].x, -90.f * (c.frames / 2) / c.frames, 0.01f);
        }
        frames(1);
        EXPECT_EQ(view->getContentOffset(), Vec2(-90, 0));
        EXPECT_FALSE(view->isAnimating());
        frames(5);
        EXPECT_EQ(recorder.offsets.size(), static_cast<std::size_t>(c.frames)) << "one call a frame, then none";
        EXPECT_EQ(recorder.offsets.back(), Vec2(-90, 0));
    }
    // Zero seconds: at once.
    view->setContentOffsetInDuration(Vec2(-10, 0), 0.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, 0));
}

TEST_F(ScrollViewTest, StoppingTheViewsCallbacksStopsTheAnimationWhereItIs) {
    // The grid view stops the inertia and starts its own settling animation at any moment.
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    view->setContentOffsetInDuration(Vec2(-100, 0), 0.5f);
    frames(15);
    const Vec2 halfway = view->getContentOffset();
    EXPECT_NEAR(halfway.x, -50.f, 0.01f);
    view->unscheduleAllCallbacks();
    frames(20);
    EXPECT_EQ(view->getContentOffset(), halfway);
    EXPECT_FALSE(view->isAnimating());
    // A new animation starts from where the old one stopped.
    view->setContentOffsetInDuration(Vec2(-150, 0), 0.25f);
    frames(15);
    EXPECT_EQ(view->getContentOffset(), Vec2(-150, 0));
}

TEST_F(ScrollViewTest, HandFedDragMovesAlongTheDirectionOnly) {
    struct Case {
        ScrollView::Direction direction;
        Vec2 moved;
    };
    const Case cases[] = {
        {ScrollView::Direction::HORIZONTAL, {-30, 0}},
        {ScrollView::Direction::VERTICAL, {0, 20}},
        {ScrollView::Direction::BOTH, {-30, 20}},
        {ScrollView::Direction::NONE, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(Size(300, 300), c.direction);
        view->setTouchEnabled(false);  // detached from dispatch, fed by hand
        view->setContentOffset(Vec2(-100, -100));
        Touch* t = fingerAt(Vec2(100, 100));
        ASSERT_TRUE(view->onTouchBegan(t, nullptr));
        EXPECT_TRUE(view->isDragging());
        moveFinger(t, Vec2(85, 110));
        view->onTouchMoved(t, nullptr);
        moveFinger(t, Vec2(70, 120));
        view->onTouchMoved(t, nullptr);
        EXPECT_EQ(view->getContentOffset(), Vec2(-100, -100) + c.moved);
        view->onTouchCancelled(t, nullptr);
        EXPECT_FALSE(view->isDragging());
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, DispatchedDragGlidesAfterReleaseUntilItsCallbacksAreStopped) {
    ScrollView* view = makeView(Size(1000, 100), ScrollView::Direction::HORIZONTAL);
    view->setContentOffset(Vec2(-400, 0));
    down(200, 60);  // outside the window: not the view's
    move(150, 60);
    up(150, 60);
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));

    down(120, 60);
    move(110, 60);
    move(100, 60);
    up(100, 60);
    EXPECT_EQ(view->getContentOffset(), Vec2(-420, 0));
    frames(1);
    const float afterOne = view->getContentOffset().x;
    EXPECT_LT(afterOne, -420.f) << "the content glides on in the drag's direction";
    frames(10);
    EXPECT_LT(view->getContentOffset().x, afterOne);
    const float step1 = afterOne + 420.f;
    EXPECT_NEAR(step1, -10.f, 0.5f) << "starting with the last move's speed";

    view->unscheduleAllCallbacks();
    const Vec2 stopped = view->getContentOffset();
    frames(30);
    EXPECT_EQ(view->getContentOffset(), stopped);

    // Left alone, the glide slows to a stop and stays inside the limits.
    down(120, 60);
    move(90, 60);
    up(90, 60);
    frames(600);
    const Vec2 rest = view->getContentOffset();
    frames(10);
    EXPECT_EQ(view->getContentOffset(), rest);
    EXPECT_EQ(view->clampOffset(rest), rest);
}

TEST_F(ScrollViewTest, ContentPulledBeyondItsEndSpringsBackOnRelease) {
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    Touch* t = fingerAt(Vec2(60, 60));
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveFinger(t, Vec2(100, 60));
    view->onTouchMoved(t, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(40, 0)) << "a bounceable view follows past the end";
    view->onTouchCancelled(t, nullptr);
    frames(9);  // 0.15 s
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Past the far end, released with speed: back to the right end.
    view->setContentOffset(Vec2(-200, 0));
    t = fingerAt(Vec2(100, 60));
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveFinger(t, Vec2(70, 60));
    view->onTouchMoved(t, nullptr);
    view->onTouchEnded(t, nullptr);
    frames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));

    // Not bounceable: the drag stops at the end.
    view->setBounceable(false);
    view->setContentOffset(Vec2(-10, 0));
    t = fingerAt(Vec2(60, 60));
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveFinger(t, Vec2(100, 60));
    view->onTouchMoved(t, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->onTouchEnded(t, nullptr);
}

TEST_F(ScrollViewTest, DragDuringAProgramAnimationDoesNotDisturbIt) {
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    Touch* t = fingerAt(Vec2(60, 60));
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    view->setContentOffsetInDuration(Vec2(-200, 0), 0.2f);
    moveFinger(t, Vec2(120, 60));
    view->onTouchMoved(t, nullptr);
    view->onTouchEnded(t, nullptr);
    frames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0)) << "no glide after the animation";
}

TEST_F(ScrollViewTest, HiddenViewOrPointOutsideTheWindowClaimsNothing) {
    ScrollView* view = makeView(Size(300, 100), ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(view->onTouchBegan(fingerAt(Vec2(40, 60)), nullptr));
    EXPECT_FALSE(view->onTouchBegan(fingerAt(Vec2(60, 151)), nullptr));
    view->setVisible(false);
    EXPECT_FALSE(view->onTouchBegan(fingerAt(Vec2(60, 60)), nullptr));
    view->setVisible(true);
    scene->setVisible(false);
    EXPECT_FALSE(view->onTouchBegan(fingerAt(Vec2(60, 60)), nullptr));
    scene->setVisible(true);
    EXPECT_TRUE(view->onTouchBegan(fingerAt(Vec2(60, 60)), nullptr));
}

TEST_F(ScrollViewTest, MenuOnTheContainerAndTheViewFedTogetherByHand) {
    // The grid view's pattern: both detached from dispatch, one touch handed to both; a tap
    // presses the cell under the finger wherever the content has been scrolled to, a drag
    // cancels the press and scrolls, and the settling animation replaces the glide.
    ScrollView* view = makeView(Size(100, 300), ScrollView::Direction::VERTICAL);
    view->setTouchEnabled(false);
    std::vector<int> clicked;
    Menu* menu = Menu::create();
    menu->setTouchEnabled(false);
    for (int row = 0; row < 3; ++row) {
        auto* cell = MenuItemSprite::create(look(100, 100), nullptr, [&clicked](Ref* s) {
            clicked.push_back(static_cast<Node*>(s)->getTag());
        });
        cell->setTag(row);
        cell->setAnchorPoint(Vec2(0, 1));
        cell->setPosition(Vec2(0, 300 - row * 100.f));  // row 0 at the top
        menu->addChild(cell);
    }
    view->getContainer()->addChild(menu);
    view->setContentOffset(Vec2(0, view->minContainerOffset().y));  // the top row in the window
    ASSERT_EQ(view->getContentOffset(), Vec2(0, -200));

    auto tap = [&](const Vec2& p) {
        Touch* t = fingerAt(p);
        bool claimed = menu->onTouchBegan(t, nullptr);
        view->onTouchBegan(t, nullptr);
        view->onTouchEnded(t, nullptr);
        if (claimed) menu->onTouchEnded(t, nullptr);
    };
    tap(Vec2(100, 100));  // window y 50..150: the top row
    EXPECT_EQ(clicked, std::vector<int>{0});

    Touch* t = fingerAt(Vec2(100, 100));
    ASSERT_TRUE(menu->onTouchBegan(t, nullptr));
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveFinger(t, Vec2(100, 170));
    view->onTouchMoved(t, nullptr);
    menu->onTouchCancelled(t, nullptr);
    view->onTouchEnded(t, nullptr);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -130));
    // Settle on the next whole row: stop the glide, animate 30 points in 0.3 s.
    view->unscheduleAllCallbacks();
    view->setContentOffsetInDuration(Vec2(0, -100), 0.3f);
    frames(18);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));

    tap(Vec2(100, 100));  // the window now shows rows 0.5 .. 1.5: y 100 is the second row
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
}

TEST_F(ScrollViewTest, MenuAndViewRemovedWithCleanupHearAgainWhenAddedBack) {
    ScrollView* view = makeView(Size(1000, 100), ScrollView::Direction::HORIZONTAL);
    int fired = 0;
    auto* item = MenuItemSprite::create(look(40, 40), look(40, 40), [&](Ref*) { ++fired; });
    item->setPosition(Vec2(300, 300));
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    for (Layer* layer : {static_cast<Layer*>(view), static_cast<Layer*>(menu)}) {
        RefPtr<Layer> keep(layer);
        layer->removeFromParent();  // with cleanup: the dispatcher drops the layer's listener
        scene->addChild(layer);
        EXPECT_TRUE(layer->isTouchEnabled());
    }
    down(300, 300);
    up(300, 300);
    EXPECT_EQ(fired, 1) << "the menu hears again";
    down(120, 60);
    move(100, 60);
    up(100, 60);
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0)) << "the view hears again";
}

TEST_F(ScrollViewTest, ViewThatLeftTheSceneDuringADragTakesTheNextOne) {
    ScrollView* view = makeView(Size(1000, 100), ScrollView::Direction::HORIZONTAL);
    Director* director = Director::getInstance();
    down(120, 60);
    move(110, 60);
    director->pushScene(Scene::create());  // e.g. a pop-up opened by a timer mid-drag
    frames(1);
    up(110, 60);  // lifted while the view is not shown: it hears nothing of it
    director->popScene();
    frames(1);
    view->stopScrolling();
    const Vec2 before = view->getContentOffset();
    down(120, 60);
    move(100, 60);
    up(100, 60);
    EXPECT_EQ(view->getContentOffset(), before + Vec2(-20, 0));
}
