// The grid view driven through the engine's real touch dispatch: layout numbers, taps and
// drags, settling to whole steps, the lock during animations, stepping and the mended faults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/grid/KDAdapter.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/base/Markers.h"
#include "Classes/grid/KDGridViewScrollCallback.h"
#include "GridTestSupport.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;

namespace {

/// Cells of a fixed size, nominally reported as another size when asked.
class BoxAdapter : public KDAdapter {
public:
    static BoxAdapter* create(int count, engine::Size nominal = {126.f, 128.f}, engine::Size actual = {126.f, 128.f}) {
        auto* a = new BoxAdapter();
        a->count = count;
        a->nominal = nominal;
        a->actual = actual;
        a->autorelease();
        return a;
    }
    int getCount() override { return count; }
    bool isEmpty() override { return count == 0; }
    float getItemWidth() override { return nominal.width; }
    float getItemHeight() override { return nominal.height; }
    engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override {
        ++asked;
        EXPECT_EQ(reuse, nullptr);
        lastParent = parent;
        if (index == gapAt) return nullptr;
        auto* item = engine::MenuItem::create();
        item->setContentSize(actual);
        item->setTag(1000 + index);  // a tag of the cell's own, which the click must not report
        return item;
    }
    int count = 0;
    int asked = 0;
    int gapAt = -1;
    engine::Node* lastParent = nullptr;
    engine::Size nominal, actual;
};

struct Listener : KDGridViewScrollCallback {
    void gridViewDidScroll(float x, float y) override { scrolled.emplace_back(x, y); }
    void gridViewDidStop(float x, float y) override { stops.emplace_back(x, y); }
    std::vector<Vec2> scrolled, stops;
};

struct Click {
    int tag;
    engine::MenuItem* cell;
    int index;
};

class KDGridViewTest : public grid_tests::SceneTest {
protected:
    // The decoration screen's grid: 504 × 384, four columns, centred at (300, 250), so its
    // window spans x 48…552 and y 58…442.
    KDGridView* makeGrid(int items, engine::ScrollView::Direction direction = engine::ScrollView::Direction::VERTICAL) {
        grid = KDGridView::create(engine::Size(504.f, 384.f));
        grid->setPosition(300.f, 250.f);
        grid->setTag(123);
        grid->setDirection(direction);
        grid->m_Columns = 4;
        grid->m_Rows = 3;
        grid->setScrollCallback(&listener);
        grid->setItemClickCall([this](int tag, engine::MenuItem* cell, int index) { clicks.push_back({tag, cell, index}); });
        scene->addChild(grid);
        adapter = BoxAdapter::create(items);
        grid->setAdapter(adapter);
        return grid;
    }
    Vec2 offset() const { return grid->getScrollView()->getContentOffset(); }
    /// Centre of cell index in world space, where it is now.
    Vec2 cellCentre(int index) const {
        if (engine::Node* n = grid->cellAt(index)) {
            const engine::Rect box = n->getWorldBoundingBox();
            return Vec2(box.origin.x + box.size.width / 2.f, box.origin.y + box.size.height / 2.f);
        }
        ADD_FAILURE() << "no cell " << index;
        return Vec2::ZERO;
    }
    /// Runs frames until the listener hears a stop (at most max); returns the frames run.
    int framesUntilStop(int max = 120) {
        const std::size_t before = listener.stops.size();
        for (int i = 1; i <= max; ++i) {
            frames(1);
            if (listener.stops.size() > before) return i;
        }
        return -1;
    }

    KDGridView* grid = nullptr;
    BoxAdapter* adapter = nullptr;
    Listener listener;
    std::vector<Click> clicks;
};

TEST_F(KDGridViewTest, LayoutPutsTheFirstRowAtTheTopOfTheWindow) {
    makeGrid(15);
    frames(1);
    // 15 cells in 4 columns: 4 rows, content 512 high, so the window (384) shows the top three.
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 15u);
    EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize().height, 512.f);
    EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize().width, 504.f);
    EXPECT_EQ(offset(), Vec2(0.f, -128.f));
    EXPECT_EQ(grid->m_AdjustStep, 128.f);
    EXPECT_TRUE(grid->isNearToRightBottomSide()) << "min offset is -128";
    EXPECT_FALSE(grid->isNearToLeftTopSide());
    EXPECT_EQ(adapter->lastParent, grid->getMenu());
    ASSERT_FALSE(listener.stops.empty());
    EXPECT_EQ(listener.stops.back(), Vec2(0.f, -128.f));
    // Row by row, left to right, from the top: cell 0 top-left at the window's top-left
    // corner, cell 14 in the third column of the fourth row (just below the window).
    EXPECT_EQ(cellCentre(0), Vec2(48.f + 63.f, 442.f - 64.f));
    EXPECT_EQ(cellCentre(5), Vec2(48.f + 126.f + 63.f, 442.f - 128.f - 64.f));
    EXPECT_EQ(cellCentre(14), Vec2(48.f + 2 * 126.f + 63.f, 442.f - 3 * 128.f - 64.f));
    EXPECT_EQ(grid->calculateRow(14), 3);
    EXPECT_EQ(grid->calculateColumn(14), 2);
}

TEST_F(KDGridViewTest, ContentIsSizedByTheNominalCellAndCellsArePlacedByTheirOwnBox) {
    grid = KDGridView::create(engine::Size(504.f, 384.f));
    grid->setPosition(300.f, 250.f);
    grid->m_Columns = 4;
    grid->m_TopMargin = 10.f;
    grid->m_LeftMargin = 5.f;
    grid->m_BottomMargin = 20.f;
    grid->m_ColumnSpace = 2.f;
    grid->m_RowSpace = 3.f;
    scene->addChild(grid);
    adapter = BoxAdapter::create(9, {126.f, 128.f}, {100.f, 90.f});
    adapter->gapAt = 6;
    grid->setAdapter(adapter);
    // 3 rows: 10 + 3·128 + 2·3 + 20 = 420; the step is the row pitch 131.
    EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize().height, 420.f);
    EXPECT_EQ(grid->m_AdjustStep, 131.f);
    EXPECT_EQ(offset(), Vec2(0.f, -36.f));
    EXPECT_EQ(adapter->asked, 9);
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 8u) << "the null cell leaves a gap";
    // Cell 5 (row 1, column 1) by the 100 × 90 box: x = 1·100 + 5 + 2, top = 420 − 10 − 90 − 3.
    engine::Node* five = grid->cellAt(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(grid->indexOf(five), 5);
    EXPECT_EQ(five->getPosition(), Vec2(107.f, 317.f));
    EXPECT_EQ(five->getAnchorPoint(), Vec2(0.f, 1.f));
    EXPECT_EQ(grid->cellAt(6), nullptr) << "the gap";
    EXPECT_EQ(grid->indexOf(grid), -1);

    // A fixed step survives the next layout; a negative one gives it back to the cell pitch.
    grid->setAdjustStep(50.f);
    grid->refresh();
    EXPECT_EQ(grid->m_AdjustStep, 50.f);
    grid->setAdjustStep(-1.f);
    EXPECT_EQ(grid->m_AdjustStep, 50.f);
    grid->refresh();
    EXPECT_EQ(grid->m_AdjustStep, 131.f);
}

TEST_F(KDGridViewTest, HorizontalGridFillsColumnByColumnFromTheLeftEnd) {
    makeGrid(7, engine::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize(), engine::Size(378.f, 384.f));
    EXPECT_EQ(offset(), Vec2(0.f, 0.f));
    EXPECT_EQ(grid->m_AdjustStep, 126.f);
    EXPECT_TRUE(grid->isNearToLeftTopSide());
    // Cell 4: column 1, row 1.
    EXPECT_EQ(cellCentre(4), Vec2(48.f + 126.f + 63.f, 442.f - 128.f - 64.f));
}

TEST_F(KDGridViewTest, TapsClickAndRealMovesCancelTheClick) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // relative to the press
        bool clicks;
    };
    const Case cases[] = {
        {"still tap", {}, true},
        {"jitter of 4 points, 8 in all", {{0, 4}, {0, 8}}, true},
        {"4 points per event for 12 points", {{0, 4}, {0, 8}, {0, 12}}, false},
        {"sideways drift does not count on a vertical grid", {{4, 0}, {8, 0}, {12, 0}, {16, 0}}, true},
        {"one real move of 6 and back", {{0, 6}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        logLines.clear();
        scene->removeAllChildren();
        makeGrid(15);
        const Vec2 at = cellCentre(5);
        const Vec2 before = offset();
        down(at);
        for (const Vec2& m : c.moves) move(at + m);
        up(at + (c.moves.empty() ? Vec2::ZERO : c.moves.back()));
        frames(1);
        if (c.clicks) {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].tag, 123) << "the grid's tag, not the cell's";
            EXPECT_EQ(clicks[0].index, 5);
            EXPECT_EQ(clicks[0].cell->getTag(), 1005);
        } else {
            EXPECT_TRUE(clicks.empty());
        }
        EXPECT_EQ(logged(Markers::text(Marker::CellClicked)), c.clicks);
        EXPECT_EQ(grid->getMenu()->getSelectedItem(), nullptr) << "no cell is left pressed";
        EXPECT_FALSE(grid->cellAt(5)->isSelected());
        if (c.moves.size() == 3 && !c.clicks) {
            EXPECT_EQ(offset(), before) << "no move got through, so nothing scrolled";
        }
    }
}

TEST_F(KDGridViewTest, DragsSettleOnWholeSteps) {
    using D = engine::ScrollView::Direction;
    struct Case {
        const char* what;
        D direction;
        int items;
        float startOffset;  // along the axis
        float drag;         // finger travel along the axis
        bool cancelled;
        float endOffset;
        float seconds;
    };
    const Case cases[] = {
        {"70 completes 58 more", D::VERTICAL, 15, -128.f, 70.f, false, 0.f, 58.f / 128.f},
        {"60 springs back 60", D::VERTICAL, 15, -128.f, 60.f, false, -128.f, 60.f / 128.f},
        {"exactly half a step goes on", D::VERTICAL, 15, -128.f, 64.f, false, 0.f, 0.5f},
        {"200 leaves 72 and completes to 256", D::VERTICAL, 40, -896.f, 200.f, false, -640.f, 56.f / 128.f},
        {"70 downwards completes downwards", D::VERTICAL, 40, -640.f, -70.f, false, -768.f, 58.f / 128.f},
        {"30 downwards is undone", D::VERTICAL, 40, -640.f, -30.f, false, -640.f, 30.f / 128.f},
        {"a cancelled drag settles too", D::VERTICAL, 15, -128.f, 70.f, true, 0.f, 58.f / 128.f},
        {"horizontal: 70 to the left completes", D::HORIZONTAL, 15, 0.f, -70.f, false, -126.f, 56.f / 126.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        logLines.clear();
        scene->removeAllChildren();
        makeGrid(c.items, c.direction);
        const bool horizontal = c.direction == D::HORIZONTAL;
        grid->getScrollView()->setContentOffset(horizontal ? Vec2(c.startOffset, 0.f) : Vec2(0.f, c.startOffset));
        const Vec2 delta = horizontal ? Vec2(c.drag, 0.f) : Vec2(0.f, c.drag);
        const Vec2 end = drag(Vec2(300.f, 150.f), delta, !c.cancelled);
        if (c.cancelled) cancel(end);
        EXPECT_TRUE(grid->isMoving());
        const Vec2 released = offset();
        EXPECT_FLOAT_EQ(horizontal ? released.x : released.y, c.startOffset + c.drag) << "the content followed the finger";
        const int n = framesUntilStop();
        ASSERT_GT(n, 0);
        EXPECT_NEAR(n / 60.0, c.seconds, 1.0 / 60.0 + 1e-4);
        EXPECT_FALSE(grid->isMoving());
        const Vec2 stopped = listener.stops.back();
        EXPECT_FLOAT_EQ(horizontal ? stopped.x : stopped.y, c.endOffset) << "the stop reports the final offset";
        frames(30);
        const Vec2 now = offset();
        EXPECT_FLOAT_EQ(horizontal ? now.x : now.y, c.endOffset) << "nothing glides on afterwards";
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(KDGridViewTest, ContentSmallerThanTheWindowNeverSettles) {
    makeGrid(8);  // 2 rows, 256 high, in a window of 384
    EXPECT_EQ(offset(), Vec2(0.f, 128.f));
    EXPECT_TRUE(grid->isNearToLeftTopSide());

    // A drag ends without settling; the scroll view brings the content back by itself.
    drag(Vec2(300.f, 150.f), Vec2(0.f, 40.f));
    EXPECT_FALSE(grid->isMoving());
    EXPECT_EQ(offset(), Vec2(0.f, 168.f)) << "released where the finger left it";
    frames(120);
    EXPECT_EQ(offset(), Vec2(0.f, 128.f));

    // A cancelled touch snaps: to 0 at or above 0, to the min offset (128) below it.
    drag(Vec2(300.f, 150.f), Vec2(0.f, 30.f), false);
    cancel(Vec2(300.f, 180.f));
    EXPECT_EQ(offset(), Vec2(0.f, 0.f));
    EXPECT_FALSE(grid->isMoving());
    frames(30);
    EXPECT_EQ(offset(), Vec2(0.f, 0.f));
    drag(Vec2(300.f, 250.f), Vec2(0.f, -40.f), false);
    cancel(Vec2(300.f, 210.f));
    EXPECT_EQ(offset(), Vec2(0.f, 128.f));
}

TEST_F(KDGridViewTest, TouchesDuringAnAnimationAreSwallowedAndIgnored) {
    // Something beneath the grid that would take any touch the grid lets through.
    int beneath = 0;
    auto* under = engine::Node::create();
    scene->addChild(under, -10);
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++beneath; return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, under);

    makeGrid(15);
    drag(Vec2(300.f, 150.f), Vec2(0.f, 70.f));
    ASSERT_TRUE(grid->isMoving());
    frames(5);
    const float during = offset().y;
    const Vec2 cell = cellCentre(6);
    down(cell);
    move(cell + Vec2(0.f, -40.f));
    up(cell + Vec2(0.f, -40.f));
    down(cell);
    up(cell);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(beneath, 0) << "the grid swallows touches on its window";
    frames(1);
    EXPECT_GT(offset().y, during) << "the settling goes on";
    ASSERT_GT(framesUntilStop(), 0);
    EXPECT_EQ(offset(), Vec2(0.f, 0.f));

    // Afterwards taps work again.
    const Vec2 again = cellCentre(6);
    down(again);
    up(again);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].index, 6);

    // A touch outside the window is not the grid's, nor one on a grid that is not shown.
    down(Vec2(20.f, 20.f));
    up(Vec2(20.f, 20.f));
    EXPECT_EQ(beneath, 1);
    scene->setVisible(false);
    down(again);
    up(again);
    EXPECT_EQ(beneath, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

// A finger that goes down while the grid settles is not followed by the scroll view, so when it
// lifts (after the settling, far from where it went down) or is cancelled (during it), the grid
// still comes to rest on a row, and later drags settle on rows again.
TEST_F(KDGridViewTest, ATouchBegunWhileSettlingLeavesTheGridOnARow) {
    struct Case {
        const char* what;
        bool cancelDuringSettling;
    };
    for (Case c : {Case{"lifted after the settling", false}, Case{"cancelled during the settling", true}}) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        makeGrid(40);  // 10 rows: rest offsets -896, -768, …, 0
        auto onARow = [this] {
            const float rows = (offset().y - (-896.f)) / 128.f;
            return std::fabs(rows - std::round(rows)) < 1e-3f && offset().y <= 0.f && offset().y >= -896.f;
        };
        drag(Vec2(300.f, 150.f), Vec2(0.f, 70.f));
        ASSERT_TRUE(grid->isMoving());
        frames(10);
        down(Vec2(300.f, 300.f));
        if (c.cancelDuringSettling) {
            cancel(Vec2(300.f, 300.f));
            ASSERT_GT(framesUntilStop(), 0);
        } else {
            ASSERT_GT(framesUntilStop(), 0);
            move(Vec2(300.f, 330.f));
            up(Vec2(300.f, 330.f));
        }
        frames(60);
        EXPECT_FALSE(grid->isMoving());
        EXPECT_TRUE(onARow()) << "offset " << offset().y;
        drag(Vec2(300.f, 150.f), Vec2(0.f, 150.f));
        frames(60);
        EXPECT_TRUE(onARow()) << "after a later drag, offset " << offset().y;
    }
}

TEST_F(KDGridViewTest, SteppingMovesOneStepUnlessAtTheLimit) {
    makeGrid(15);
    grid->moveNextStep();  // at the min offset already
    EXPECT_FALSE(grid->isMoving());
    EXPECT_EQ(offset(), Vec2(0.f, -128.f));

    grid->movePreStep();
    EXPECT_TRUE(grid->isMoving());
    grid->movePreStep();  // ignored while moving
    const int n = framesUntilStop();
    EXPECT_NEAR(n / 60.0, 0.5, 1.0 / 60.0 + 1e-4);
    EXPECT_EQ(offset(), Vec2(0.f, 0.f));
    EXPECT_EQ(listener.stops.back(), Vec2(0.f, 0.f));
    EXPECT_TRUE(grid->isNearToLeftTopSide());
    grid->movePreStep();
    EXPECT_FALSE(grid->isMoving());

    // A step started while a finger is down: that touch is ignored, and the next one works.
    const Vec2 cell = cellCentre(5);
    down(cell);
    grid->moveNextStep();
    up(cell);
    ASSERT_GT(framesUntilStop(), 0);
    EXPECT_EQ(offset(), Vec2(0.f, -128.f));
    EXPECT_TRUE(clicks.empty());
    const Vec2 later = cellCentre(1);
    down(later);
    up(later);
    EXPECT_EQ(clicks.size(), 1u);
    drag(Vec2(300.f, 150.f), Vec2(0.f, 30.f), false);
    EXPECT_EQ(offset(), Vec2(0.f, -98.f)) << "the scroll view follows fingers again";
}

TEST_F(KDGridViewTest, ScrollingIsReportedAndCanBeSwitchedOff) {
    makeGrid(15);
    listener.scrolled.clear();
    drag(Vec2(300.f, 150.f), Vec2(0.f, 30.f), false);
    ASSERT_FALSE(listener.scrolled.empty());
    EXPECT_EQ(listener.scrolled.back(), Vec2(0.f, -98.f));
    up(Vec2(300.f, 180.f));
    framesUntilStop();

    // With scrolling off the finger moves nothing and the selection follows it: lifting on
    // another cell clicks that one, however far the finger went.
    scene->removeAllChildren();
    clicks.clear();
    makeGrid(15);
    grid->setScrollEnable(false);
    down(cellCentre(0));
    move(cellCentre(4));
    up(cellCentre(4));
    EXPECT_EQ(offset(), Vec2(0.f, -128.f));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].index, 4);
}

TEST_F(KDGridViewTest, CallerErrorsAreLoggedAndLayOutNothing) {
    grid = KDGridView::create(engine::Size(504.f, 384.f));
    scene->addChild(grid);
    grid->refresh();
    EXPECT_TRUE(logged("KDGridView: refresh without an adapter, nothing laid out"));

    // No columns set: no cells, no division by zero.
    grid->setAdapter(BoxAdapter::create(15));
    EXPECT_TRUE(logged("KDGridView: m_Columns is 0, nothing laid out"));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);
    grid->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    grid->m_Columns = 4;
    grid->refresh();
    EXPECT_TRUE(logged("KDGridView: m_Rows is 0, nothing laid out"));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);

    // An empty adapter: nothing built, no stop reported, the old content size kept.
    grid->setDirection(engine::ScrollView::Direction::VERTICAL);
    grid->setScrollCallback(&listener);
    grid->setScrollCallback(nullptr);  // ignored
    EXPECT_EQ(grid->getScrollCallback(), &listener);
    grid->setAdapter(nullptr);         // ignored
    grid->refresh();
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 15u);
    grid->setAdapter(BoxAdapter::create(0));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(listener.stops.size(), 1u);
    // A tap on the empty grid clicks nothing.
    down(Vec2(300.f, 250.f));
    up(Vec2(300.f, 250.f));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
