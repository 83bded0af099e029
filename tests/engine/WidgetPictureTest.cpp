// Widgets drawn through the real renderer: the scroll view's clipping and the image widget's
// picture, size, anchor and touches.
#include <gtest/gtest.h>

#include <vector>

#include "SceneRenderFixture.h"
#include "WidgetFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
// Builds small widget trees, draws them through the renderer and compares single screen pixels
// with colours worked out from positions, anchors and offsets. The fixture joins two bases:
// SceneRenderTest draws and reads back, while WidgetScene supplies the running scene and the
// finger. SceneRenderTest is listed first, so it is constructed before WidgetScene's constructor
// creates and runs the scene. Each test adds its widgets to that scene and calls drawFrame before
// it samples, because a later change shows only after another draw.
struct WidgetPictureTest : testing_render::SceneRenderTest, testing_widgets::WidgetScene {};
}  // namespace

TEST_F(WidgetPictureTest, ScrollViewDrawsOnlyInsideItsWindow) {
    // A 40 × 20 window at (20, 20) onto a red 80 × 20 strip scrolled 10 points left.
    ScrollView* view = ScrollView::create(Size(40, 20));
    Sprite* strip = Sprite::createWithTexture(solid({255, 0, 0, 255}, 80, 20));
    strip->setAnchorPoint(Vec2(0, 0));
    view->getContainer()->setContentSize(Size(80, 20));
    view->getContainer()->addChild(strip);
    view->setPosition(Vec2(20, 20));
    view->setContentOffset(Vec2(-10, 0));
    // A sibling drawn after the view is not clipped.
    Sprite* after = Sprite::createWithTexture(solid({0, 0, 255, 255}, 4, 4));
    // Outside the window (x 20 to 60, y 20 to 40), so a clip left active after the view would hide
    // it.
    after->setPosition(Vec2(80, 50));
    scene->addChild(view);
    scene->addChild(after);
    drawFrame(scene);
    EXPECT_COLOR_NEAR(screenAt(21, 25), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(58, 38), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(15, 25), Color4B(0, 0, 0, 255), 0) << "left of the window (the strip starts at x 10)";
    // The strip reaches x 90 here, so only the clip can make this pixel black.
    EXPECT_COLOR_NEAR(screenAt(62, 25), Color4B(0, 0, 0, 255), 0) << "right of the window";
    EXPECT_COLOR_NEAR(screenAt(30, 41), Color4B(0, 0, 0, 255), 0) << "above";
    EXPECT_COLOR_NEAR(screenAt(80, 50), Color4B(0, 0, 255, 255), 0);

    // Nested windows clip to their overlap.
    ScrollView* inner = ScrollView::create(Size(100, 100));
    Sprite* big = Sprite::createWithTexture(solid({0, 255, 0, 255}, 100, 100));
    big->setAnchorPoint(Vec2(0, 0));
    inner->getContainer()->addChild(big);
    // With the outer offset of -10, the inner window spans x -20 to 80 and y -10 to 90, which
    // contains the whole outer window.
    inner->setPosition(Vec2(-30, -30));
    view->getContainer()->addChild(inner);
    drawFrame(scene);
    EXPECT_COLOR_NEAR(screenAt(30, 30), Color4B(0, 255, 0, 255), 0);
    // Both this point and the next lie inside the inner window but outside the outer one; an inner
    // clip that replaced the outer instead of intersecting it would paint them green.
    EXPECT_COLOR_NEAR(screenAt(65, 30), Color4B(0, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(30, 45), Color4B(0, 0, 0, 255), 0);
}

TEST_F(WidgetPictureTest, ImageWidgetShowsItsPictureWhereItsAnchorSays) {
    const std::string path = writePng("button.png", {0, 200, 0, 255}, 24, 16);
    ImageView* image = ImageView::create(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(24, 16));
    EXPECT_EQ(image->getFilePath(), path);
    EXPECT_FALSE(image->isTouchEnabled());
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(10, 10));
    scene->addChild(image);
    drawFrame(scene);
    // The picture covers x 10 to 34 and y 10 to 26, so the samples sit just inside two opposite
    // corners and just past the right edge.
    EXPECT_COLOR_NEAR(screenAt(11, 11), Color4B(0, 200, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(33, 25), Color4B(0, 200, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(35, 11), Color4B(0, 0, 0, 255), 0);
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    drawFrame(scene);
    // Centred on (10, 10), the picture now spans x -2 to 22 and y 2 to 18, partly off the screen.
    EXPECT_COLOR_NEAR(screenAt(0, 3), Color4B(0, 200, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(21, 17), Color4B(0, 200, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(23, 11), Color4B(0, 0, 0, 255), 0);

    // Swallows log lines while the loads of a missing file fail below.
    setLogObserver([](const std::string&) {});
    EXPECT_EQ(ImageView::create(folder + "/missing.png"), nullptr);
    EXPECT_FALSE(image->loadTexture(folder + "/missing.png"));
    EXPECT_EQ(image->getFilePath(), path) << "the old picture stays";
}

TEST_F(WidgetPictureTest, ImageWidgetsInAListReportTouchesWithTheirTag) {
    std::vector<std::pair<int, Widget::TouchEventType>> events;
    ListView* list = ListView::create();
    list->setContentSize(Size(60, 20));
    list->setPosition(Vec2(0, 0));
    const std::string path = writePng("cell.png", {255, 255, 255, 255}, 40, 20);
    for (int tag = 1; tag <= 3; ++tag) {
        ImageView* cell = ImageView::create(path);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setTouchEnabled(true);
        cell->setTag(tag);
        // The lambda holds events by reference, so no touch may reach a cell once this test body
        // has ended.
        cell->addTouchEventListener([&](Ref* s, Widget::TouchEventType t) {
            events.emplace_back(static_cast<Node*>(s)->getTag(), t);
        });
        list->pushBackCustomItem(cell);
    }
    scene->addChild(list);
    down(45, 10);  // the second cell
    up(45, 10);
    down(50, 10);
    move(20, 10);  // a drag: the list takes over
    up(20, 10);
    using T = Widget::TouchEventType;
    // The drag ends the cell's touch with CANCELED, and lifting the finger afterwards adds no
    // ENDED, so a scroll never counts as a tap.
    EXPECT_EQ(events, (std::vector<std::pair<int, T>>{
                          {2, T::BEGAN}, {2, T::ENDED}, {2, T::BEGAN}, {2, T::CANCELED}}));
    // The finger went from x 50 to 20, and the content follows it one to one: 20 - 50 = -30.
    EXPECT_EQ(list->getScrollView()->getContentOffset().x, -30.f);
    drawFrame(scene);
    // Scrolled by -30, the third 40-wide cell runs from about x 50 to 90, across the window's edge
    // at 60.
    EXPECT_COLOR_NEAR(screenAt(59, 10), Color4B(255, 255, 255, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(61, 10), Color4B(0, 0, 0, 255), 0) << "clipped to the list's window";
}
