// ListView: a horizontal strip of widgets in a window, dragged by the finger (the decoration
// screen's category bar).
//
// DOES: lay its items out left to right without gaps, in order, inside an inner container that
// is at least as wide as the window (items are centred vertically); scroll the container with
// a drag that begins anywhere on the list, its items included, gliding on after release and
// springing back into the limits; turn a press on an item into a drag once the finger has moved
// more than kDragThreshold points along the strip, and then send that item the cancelled touch
// event; scroll to the left or right end over a time; report every offset change (SCROLLING)
// and the arrival at the left or right end (SCROLL_TO_LEFT, SCROLL_TO_RIGHT, after the
// SCROLLING of the same change) and the end of a drag the finger made (DRAG_ENDED: lifted or
// cancelled, the list left by the scene included) to its event callback. A scroll to an end
// started while the finger drags wins: the rest of that drag is ignored, and its release
// neither glides nor counts as a drag's end.
// DOES NOT: scroll vertically, reuse items, or lay out items that are not widgets.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A horizontal list of widgets.
class ListView : public Widget, public ScrollViewDelegate {
public:
    /// The scroll events.
    /// DRAG_ENDED comes after the scroll view has taken the release (its glide or spring-back
    /// started), so that the callback may send the strip elsewhere instead.
    enum class EventType { SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING, DRAG_ENDED };
    /// The event callback: (the list, the event).
    using EventCallback = std::function<void(Ref*, EventType)>;
    /// Points along the strip that a press on an item may move before it becomes a drag.
    static constexpr float kDragThreshold = 10.f;

    /// A new autoreleased, empty list (touch enabled, 0 × 0 until sized), or null.
    static ListView* create();
    bool init() override;

    /// The window's size, in design points.
    void setContentSize(const Size& size) override;
    /// Only HORIZONTAL is supported; anything else is refused with an assertion message.
    void setDirection(ScrollView::Direction direction);
    /// Always HORIZONTAL.
    ScrollView::Direction getDirection() const { return ScrollView::Direction::HORIZONTAL; }
    /// Sets the scroll event callback (replacing the previous one).
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }
    /// Whether a drag may pull the strip beyond its ends (it springs back).
    void setBounceEnabled(bool enabled) { _scrollView->setBounceable(enabled); }

    /// Appends item (retained by the list's container).
    void pushBackCustomItem(Widget* item);
    /// Inserts item before position index (appends past the end).
    void insertCustomItem(Widget* item, std::size_t index);
    /// Removes the item at index (with cleanup).
    void removeItem(std::size_t index);
    /// Removes every item.
    void removeAllItems();
    /// The items, in order.
    const Vector<Widget>& getItems() const { return _items; }
    /// The item at index, or null.
    Widget* getItem(std::size_t index) const;
    /// Lays the items out now; adding, inserting and removing items and sizing the list do it
    /// too, and requestDoLayout() makes it happen before the next drawing or touch.
    void doLayout();
    /// Asks for a layout before the next drawing or touch (after an item changed size or anchor).
    void requestDoLayout() { _layoutDirty = true; }
    /// The node holding the items; its content size is the strip's full size.
    Node* getInnerContainer() const { return _scrollView->getContainer(); }
    /// The inner scroll view (for its offset and limits).
    ScrollView* getScrollView() const { return _scrollView; }

    /// Scrolls to the left end over seconds (at once when ≤ 0).
    void scrollToLeft(float seconds);
    /// Scrolls to the right end over seconds (at once when ≤ 0).
    void scrollToRight(float seconds);
    /// Shows the left end at once.
    void jumpToLeft() { scrollToLeft(0.f); }
    /// Shows the right end at once.
    void jumpToRight() { scrollToRight(0.f); }

    /// Touches that begin on the list itself (between or beside the items) drag it too.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    /// Leaving the running scene drops a press or drag in progress as if it were cancelled, so
    /// that the next touch is taken when the list is back.
    void onExit() override;
    /// The touches of the items: a press that moves far enough becomes a drag of the list.
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    /// Reports SCROLLING and the arrival at an end.
    void scrollViewDidScroll(ScrollView* view) override;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

    /// Plain defaults; use create (two-phase creation).
    ListView() = default;
    /// Leaves the inner scroll view without a delegate (it may outlive the list briefly).
    ~ListView() override;

private:
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch);
    void sendEvent(EventType type);
    void updateEnds(bool report);
    /// A scroll to an end takes over the finger's drag, if one is under way.
    void overruleDrag();

    ScrollView* _scrollView = nullptr;  // child of this list
    Vector<Widget> _items;
    EventCallback _eventCallback;
    bool _layoutDirty = true;
    Widget* _pressedItem = nullptr;     // the item the current touch began on (one of _items)
    RefPtr<Touch> _touch;               // the finger dragging the list
    Vec2 _touchStart;
    bool _touching = false;
    bool _scrolling = false;
    bool _dragOverruled = false;        // a scroll to an end took the current touch's drag over
    bool _atLeft = true;
    bool _atRight = true;
};

}  // namespace engine
