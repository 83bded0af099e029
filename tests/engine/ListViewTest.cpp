// List view: layout of the strip, scrolling to its ends and the events that tell of it, and a
// press on an item that turns into a drag of the list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/ListView.h"

using namespace engine;
using testing_widgets::WidgetTest;
using Touched = Widget::TouchEventType;
using Scrolled = ListView::EventType;

namespace {

/// A 300 × 50 list at (100, 100) (lower-left anchor) holding items 100, 150, 200 and 50 points
/// wide (500 in all), every item touch enabled and recorded.
class ListViewTest : public WidgetTest {
protected:
    void SetUp() override {
        list = ListView::create();
        list->setContentSize(Size(300, 50));
        list->setAnchorPoint(Vec2(0, 0));
        list->setPosition(Vec2(100, 100));
        list->addEventListener([this](Ref* sender, Scrolled type) {
            EXPECT_EQ(sender, list);
            scrolls.push_back(type);
        });
        int tag = 1;
        for (float w : {100.f, 150.f, 200.f, 50.f}) {
            Widget* item = Widget::create();
            item->setContentSize(Size(w, 40));
            item->setAnchorPoint(Vec2(0, 0));
            item->setTouchEnabled(true);
            item->setTag(tag++);
            item->addTouchEventListener([this](Ref* sender, Touched type) {
                touches.emplace_back(static_cast<Node*>(sender)->getTag(), type);
            });
            list->pushBackCustomItem(item);
        }
        scene->addChild(list);
    }
    float offset() const { return list->getScrollView()->getContentOffset().x; }
    int count(Scrolled type) const {
        int n = 0;
        for (Scrolled s : scrolls) n += s == type;
        return n;
    }

    ListView* list = nullptr;
    std::vector<Scrolled> scrolls;
    std::vector<std::pair<int, Touched>> touches;
};

}  // namespace

TEST_F(ListViewTest, ItemsLieLeftToRightWithoutGaps) {
    list->doLayout();
    float x = 0.f;
    for (Widget* item : list->getItems()) {
        EXPECT_EQ(item->getBoundingBox().getMinX(), x);
        EXPECT_EQ(item->getBoundingBox().getMinY(), 5.f) << "centred in the 50-point strip";
        x += item->getContentSize().width;
    }
    EXPECT_EQ(list->getInnerContainer()->getContentSize(), Size(500, 50));
    EXPECT_EQ(list->getScrollView()->minContainerOffset().x, -200.f);

    // An item with another anchor is moved by its box, not by its position.
    Widget* centred = Widget::create();
    centred->setContentSize(Size(60, 20));
    centred->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->insertCustomItem(centred, 1);
    list->doLayout();
    EXPECT_EQ(centred->getBoundingBox().origin, Vec2(100, 15));
    EXPECT_EQ(list->getItem(2)->getBoundingBox().getMinX(), 160.f);
    EXPECT_EQ(list->getInnerContainer()->getContentSize().width, 560.f);

    list->removeItem(1);
    list->doLayout();
    EXPECT_EQ(list->getItem(1)->getBoundingBox().getMinX(), 100.f);
}

TEST_F(ListViewTest, ScrollingToAnEndReportsTheArrivalOnceAtTheLastFrame) {
    list->scrollToRight(0.2f);
    frames(11);
    EXPECT_EQ(count(Scrolled::SCROLLING), 11);
    EXPECT_EQ(count(Scrolled::SCROLL_TO_RIGHT), 0);
    frames(1);
    EXPECT_EQ(offset(), -200.f);
    EXPECT_EQ(scrolls.size(), 13u);
    EXPECT_EQ(scrolls[11], Scrolled::SCROLLING);
    EXPECT_EQ(scrolls[12], Scrolled::SCROLL_TO_RIGHT) << "after the scrolling of the same frame";
    frames(10);
    EXPECT_EQ(scrolls.size(), 13u);

    scrolls.clear();
    list->scrollToLeft(0.5f);
    frames(30);
    EXPECT_EQ(offset(), 0.f);
    EXPECT_EQ(count(Scrolled::SCROLL_TO_LEFT), 1);
    EXPECT_EQ(count(Scrolled::SCROLL_TO_RIGHT), 0);
    EXPECT_EQ(scrolls.back(), Scrolled::SCROLL_TO_LEFT);

    scrolls.clear();
    list->jumpToRight();
    EXPECT_EQ(offset(), -200.f);
    EXPECT_EQ(scrolls, (std::vector<Scrolled>{Scrolled::SCROLLING, Scrolled::SCROLL_TO_RIGHT}));
}

TEST_F(ListViewTest, TapOnAnItemReportsBeganAndEnded) {
    down(160, 120);  // item 1 (x 0..100 of the strip)
    up(165, 120);
    down(400, 120);  // item 3 (x 250..450 of the strip)
    move(405, 120);  // within the drag threshold
    up(405, 120);
    down(300, 120);  // item 2, lifted off it
    up(300, 160);
    EXPECT_EQ(touches, (std::vector<std::pair<int, Touched>>{
                           {1, Touched::BEGAN}, {1, Touched::ENDED},
                           {3, Touched::BEGAN}, {3, Touched::MOVED}, {3, Touched::ENDED},
                           {2, Touched::BEGAN}, {2, Touched::CANCELED}}));
    EXPECT_EQ(offset(), 0.f);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(ListViewTest, PressThatBecomesADragCancelsTheItemAndScrollsTheList) {
    down(400, 120);  // item 3
    move(395, 120);
    move(380, 120);  // 20 points: now a drag
    move(350, 120);
    up(350, 120);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0], std::make_pair(3, Touched::BEGAN));
    EXPECT_EQ(touches[1], std::make_pair(3, Touched::MOVED));
    EXPECT_EQ(touches[2], std::make_pair(3, Touched::CANCELED)) << "cancelled once, then silent";
    EXPECT_EQ(offset(), -50.f) << "the strip follows the finger from where it went down";
    EXPECT_GT(count(Scrolled::SCROLLING), 0);

    // A drag that begins beside the items (on the list itself) scrolls it as well.
    list->getScrollView()->stopScrolling();
    list->getScrollView()->setContentOffset(Vec2(-100, 0));
    touches.clear();
    down(150, 102);  // below the 40-point items, inside the 50-point strip
    move(170, 102);
    up(170, 102);
    EXPECT_TRUE(touches.empty());
    EXPECT_EQ(offset(), -80.f);
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheWindowCannotBeTouched) {
    list->jumpToRight();   // the strip's x 200..500 shows at world x 100..400
    list->getScrollView()->setContentOffset(Vec2(-100, 0));  // now x 100..400 of the strip
    down(90, 120);         // strip x 90 (item 1), left of the window
    up(90, 120);
    list->getScrollView()->setContentOffset(Vec2(-200, 0));
    down(110, 120);       // strip x 210: item 2
    up(110, 120);
    EXPECT_EQ(touches, (std::vector<std::pair<int, Touched>>{{2, Touched::BEGAN}, {2, Touched::ENDED}}));
}

TEST_F(ListViewTest, ScrollToAnEndStartedDuringADragWins) {
    // The category bar pages itself: when a drag takes over a button, the first scroll event
    // sends the bar to one end, and the finger's further moves do not hold it back.
    float dragStartX = 0.f;
    list->getItem(2)->addTouchEventListener([&](Ref* sender, Touched type) {
        if (type == Touched::CANCELED) dragStartX = static_cast<Node*>(sender)->getPositionX();
    });
    int sent = 0;
    list->addEventListener([&](Ref*, Scrolled type) {
        scrolls.push_back(type);
        if (dragStartX > 0.f) {
            list->scrollToRight(0.2f);
            dragStartX = 0.f;
            ++sent;
        }
    });
    down(400, 120);
    move(380, 120);
    EXPECT_EQ(sent, 1);
    move(390, 120);
    move(420, 120);
    // The finger drags on after the scroll has arrived: the bar stays at its end.
    frames(13);
    EXPECT_EQ(offset(), -200.f);
    move(480, 120);
    move(520, 120);
    EXPECT_EQ(offset(), -200.f) << "the drag went on after the scroll to an end";
    up(520, 120);
    EXPECT_EQ(count(Scrolled::SCROLL_TO_RIGHT), 1);
    frames(30);
    EXPECT_EQ(offset(), -200.f) << "no glide after the release";
    EXPECT_EQ(count(Scrolled::DRAG_ENDED), 0) << "an overruled drag is no drag of the finger's";
}

// The end of a drag the finger made is reported once, after the scroll view took the release
// (so a scroll sent then replaces the glide); a tap, and a drag that a scroll to an end took
// over, are not drags. A cancelled drag and one cut short by leaving the scene end too.
TEST_F(ListViewTest, TheEndOfEveryDragOfTheFingerIsReported) {
    int ended = 0;
    list->addEventListener([&](Ref*, Scrolled type) {
        if (type != Scrolled::DRAG_ENDED) return;
        ++ended;
        list->scrollToLeft(0.1f);
    });
    down(150, 120);
    up(150, 120);
    EXPECT_EQ(ended, 0) << "a tap";
    down(380, 120);
    move(300, 120);
    move(200, 120);
    up(200, 120);
    EXPECT_EQ(ended, 1);
    frames(30);
    EXPECT_EQ(offset(), 0.f) << "the scroll sent at the release replaced the glide";
    down(380, 120);
    move(300, 120);
    cancel(300, 120);
    EXPECT_EQ(ended, 2);
    frames(10);
    down(380, 120);
    move(300, 120);
    Director::getInstance()->pushScene(Scene::create());
    frames(1);
    EXPECT_EQ(ended, 3) << "the drag cut short by leaving the scene";
    up(300, 120);
    Director::getInstance()->popScene();
    frames(10);
    EXPECT_EQ(offset(), 0.f);
    EXPECT_EQ(ended, 3);
}

TEST_F(ListViewTest, ListThatLeftTheSceneDuringAPressTakesTheNextDrag) {
    Director* director = Director::getInstance();
    down(400, 120);  // item 3
    director->pushScene(Scene::create());
    frames(1);
    up(400, 120);  // lifted while the list is not shown
    director->popScene();
    frames(1);
    list->getScrollView()->setContentOffset(Vec2(-100, 0));
    down(150, 102);
    move(170, 102);
    up(170, 102);
    EXPECT_EQ(offset(), -80.f);
}
