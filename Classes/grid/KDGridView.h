// KDGridView: a window onto a grid of tappable cells that scrolls along one axis and, after a
// drag, settles on whole rows (or columns). The decoration screen shows its icons in one, the
// favourites gallery its thumbnails.
//
// DOES: build its cells from a KDAdapter (content size from the adapter's nominal cell size,
// each cell placed by its own box, the first row at the top); tell taps from drags itself by
// feeding every touch by hand to a scroll view (scrolling) and to a menu (cell clicks): a move
// of at most 5 points per event on both axes is ignored, a click needs less than 10 points of
// net travel along the scroll axis, a real move cancels the pressed cell; settle to whole steps
// after a drag and refuse touches while settling or stepping (a finger put down meanwhile
// measures its drag from where the motion came to rest, so the grid always rests on a row or
// column); tell its listener of scrolling and of every stop.
// When asked (setCellsNearWindowOnly), only the cells of the lines (rows, or columns when
// horizontal) in the window and of the few lines either side of it exist: they are asked of the
// adapter as they come near the window while it scrolls and freed as they leave, so a grid of
// thousands of cells holds a screenful. Otherwise every cell is built at layout.
// DOES NOT: reuse cells (every layout rebuilds them, and a cell that comes near again is asked
// for anew), zoom, or scroll along both axes at once (BOTH lays out and steps like VERTICAL and
// does not settle).
#pragma once

#include <functional>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class Menu;
class MenuItem;
class Touch;
class Event;
class EventListenerTouchOneByOne;
}  // namespace engine

class KDAdapter;
class KDGridViewScrollCallback;

/// A paged, scrolling grid of cells; owned by the node tree once added.
class KDGridView : public engine::Layer, public engine::ScrollViewDelegate {
public:
    /// What a tapped cell reports: (this grid's tag, the cell, the cell's index).
    using ItemClickCall = std::function<void(int tag, engine::MenuItem* cell, int index)>;

    /// A new autoreleased grid of size (design points), scrolling vertically, or null.
    static KDGridView* create(const engine::Size& size);
    /// Builds the scroll view, its container with the menu of cells, and the touch area.
    virtual bool initWithSize(const engine::Size& size);

    /// Touch handlers of the grid's own listener (on the touch area, swallowing).
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);
    /// Passes every offset change on to the listener's gridViewDidScroll.
    void scrollViewDidScroll(engine::ScrollView* view) override;

    /// The scroll axis; a new grid scrolls vertically.
    void setDirection(engine::ScrollView::Direction direction);
    engine::ScrollView::Direction getDirection() const;
    /// Retains adapter (releasing the previous one) and lays the grid out; null is ignored.
    void setAdapter(KDAdapter* adapter);
    KDAdapter* getAdapter() const { return m_pAdapter; }
    /// Lays the grid out again from the adapter (after the adapter's data changed).
    void refresh();
    /// Stores what a tapped cell calls.
    void setItemClickCall(const ItemClickCall& call) { m_ItemClickCall = call; }
    /// Sets the listener (not owned); null is ignored and the previous listener stays.
    void setScrollCallback(KDGridViewScrollCallback* callback);
    KDGridViewScrollCallback* getScrollCallback() const { return m_pScrollCallback; }
    /// With scrolling off, touches go to the menu only (the selection follows the finger).
    void setScrollEnable(bool enable) { m_bScrollEnabled = enable; }
    /// step ≥ 0: settle on multiples of step from now on; negative: the step follows the cell
    /// pitch again at every layout (the stored step is kept until then).
    void setAdjustStep(float step);
    /// true: only the cells near the window exist (see the header); false (the default):
    /// every cell is built at layout. Takes effect at the next layout.
    void setCellsNearWindowOnly(bool nearOnly) { m_bCellsNearWindowOnly = nearOnly; }
    /// Shows node centred behind the cells (z −1).
    void setBackground(engine::Node* node);

    /// Rebuilds the cells from the adapter and puts the first row (column) in view.
    void layoutView();
    /// Lines either side of the window whose cells exist too, so that their contents are
    /// ready before they scroll into view.
    static constexpr int kLinesAhead = 2;
    /// Row of cell index in the current direction.
    int calculateRow(int index);
    /// Column of cell index in the current direction.
    int calculateColumn(int index);
    /// Completes or undoes the partial step of a drag that moved the content by distance.
    void adjustScrollView(float distance);
    /// Animates the offset one step down (left) in 0.5 s, unless already at the far limit.
    void moveNextStep();
    /// Animates the offset one step up (right) in 0.5 s, unless already at offset 0.
    void movePreStep();
    /// True when the offset along the axis is at or beyond 0.
    bool isNearToLeftTopSide();
    /// True when the offset along the axis is at or beyond the minimum offset.
    bool isNearToRightBottomSide();
    /// Ends a settling or stepping animation: touches are taken again, the listener is told.
    void unlock();
    /// The scroll view (for screens and tests that read the offset).
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    /// The menu that holds the cells.
    engine::Menu* getMenu() const { return m_pMenu; }
    /// True while a settling or stepping animation runs.
    bool isMoving() const { return m_bMoving; }
    /// The cell of index while it exists (near the window, or every cell), else null.
    engine::MenuItem* cellAt(int index) const;
    /// The index of a cell of this grid, or -1 for any other node.
    int indexOf(const engine::Node* cell) const;

    // Layout settings, written by the screens before the adapter is attached.
    float m_TopMargin = 0.f;
    float m_LeftMargin = 0.f;
    float m_RightMargin = 0.f;
    float m_BottomMargin = 0.f;
    float m_ColumnSpace = 0.f;
    float m_RowSpace = 0.f;
    int m_Columns = 0;   // cells per row when scrolling vertically; must be ≥ 1
    int m_Rows = 0;      // cells per column when scrolling horizontally; must be ≥ 1
    float m_AdjustStep = 0.f;

    KDGridView() = default;
    ~KDGridView() override;

private:
    /// The scroll axis's share of points and sizes, so that each motion is written once for
    /// both directions. BOTH reads as vertical and never settles.
    struct Axis {
        bool horizontal = false;
        bool settles = true;
        float of(const engine::Vec2& v) const { return horizontal ? v.x : v.y; }
        float of(const engine::Size& s) const { return horizontal ? s.width : s.height; }
        /// v with its part along the axis set to value.
        engine::Vec2 with(engine::Vec2 v, float value) const {
            (horizontal ? v.x : v.y) = value;
            return v;
        }
    };
    Axis axis() const;
    bool isHorizontal() const { return axis().horizontal; }
    float offsetAlongAxis() const;
    /// Cells per line across the axis (columns of a vertical grid, rows of a horizontal one).
    int cellsPerLine() const;
    /// The settled offset the content may come to rest on: between m_MinOffset and 0.
    bool isWithinLimits(float offset) const { return m_bContentExceeds && m_MinOffset <= offset && offset <= 0.f; }
    /// The pressed cell (if the menu took the touch) is clicked; reports the marker line.
    void clickClaimedCell(engine::Touch* touch, engine::Event* event);
    /// The pressed cell (if any) lets go without a click.
    void cancelClaimedCell(engine::Touch* touch, engine::Event* event);
    /// Animates one step by delta along the axis unless the offset is already at limit.
    void step(float delta, bool atLimit);
    void startStepAnimation(const engine::Vec2& target);
    /// Makes the cells of the lines near the window that do not exist, frees the others.
    void updateCellsNearWindow();
    /// The first and last line (row or column) near the window; false when there is none.
    bool linesNearWindow(int& first, int& last) const;
    /// Asks the adapter for cell index and places it in the menu.
    void addCell(int index);
    /// Runs the click call for cell index.
    void cellTapped(int index);

    ItemClickCall m_ItemClickCall;
    KDGridViewScrollCallback* m_pScrollCallback = nullptr;
    bool m_bContentExceeds = false;
    bool m_bScrollEnabled = true;
    bool m_bMoving = false;
    bool m_bMenuClaimed = false;
    KDAdapter* m_pAdapter = nullptr;            // retained
    engine::Layer* m_pTouchLayer = nullptr;     // children of this grid; the tree holds them
    engine::ScrollView* m_pScrollView = nullptr;
    engine::Layer* m_pContainer = nullptr;
    engine::Vec2 m_BeginPoint;
    engine::Menu* m_pMenu = nullptr;
    float m_BeginOffset = 0.f;
    bool m_bTouchDown = false;
    // The finger went down while the grid was settling or stepping: the scroll view did not
    // take it, and its begin offset is the one the motion comes to rest at.
    bool m_bBeginOffsetPending = false;
    float m_MinOffset = 0.f;  // along the axis: the offset that shows the content's far end
    bool m_bAutoStep = true;
    // The laid-out grid: cell count, nominal cell size, and the cells that exist, by index
    // (a cell a delete mark took out of the menu stays out until it leaves the window).
    bool m_bCellsNearWindowOnly = false;
    int m_CellCount = 0;
    engine::Size m_ItemSize;
    std::map<int, engine::RefPtr<engine::MenuItem>> m_Cells;
};
