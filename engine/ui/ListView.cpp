/*
 * Keeps a row of widgets placed edge to edge inside a scroll view's container and turns finger
 * input into scrolling. Touches on the list and touches passed up by its items meet in one
 * handler, which follows a single finger and feeds the scroll view by hand. Offset changes come
 * back through the scroll view's delegate call and leave as list events. Layout runs at once when
 * items or the size change, or late, before a touch, a scroll to an end or drawing, when it was
 * only requested.
 */
#include "engine/ui/ListView.h"

#include <cmath>
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// How close to an end counts as being there (offsets are floats summed over frames).
constexpr float kEndSlack = 0.01f;
}  // namespace

ListView* ListView::create() { return createAutoreleased<ListView>(); }

ListView::~ListView() {
    if (_scrollView) _scrollView->setDelegate(nullptr);
}

bool ListView::init() {
    if (!Widget::init()) return false;
    _scrollView = ScrollView::create(Size::ZERO);
    if (!_scrollView) return false;
    // The list feeds its scroll view by hand: it decides when a press becomes a drag.
    _scrollView->setTouchEnabled(false);
    _scrollView->setDirection(ScrollView::Direction::HORIZONTAL);
    _scrollView->setDelegate(this);
    addChild(_scrollView);
    setTouchEnabled(true);
    return true;
}

void ListView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Before init has made the scroll view, only the widget's own size is kept.
    if (_scrollView) {
        _scrollView->setViewSize(size);
        doLayout();
    }
}

void ListView::setDirection(ScrollView::Direction direction) {
    ENGINE_ASSERT(direction == ScrollView::Direction::HORIZONTAL, "a list view only scrolls horizontally");
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    if (!item) return;
    _items.insert(index, item);
    // The container takes the item as its newest child whatever index says, so only _items holds
    // the left-to-right order that doLayout reads.
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    Widget* item = getItem(index);
    if (!item) return;
    // The press is forgotten first, or a later move past the threshold would cancel an item that
    // is no longer in the list. The finger itself is still followed and can drag the strip.
    if (item == _pressedItem) _pressedItem = nullptr;
    getInnerContainer()->removeChild(item, true);
    _items.erase(index);
    doLayout();
}

void ListView::removeAllItems() {
    while (!_items.empty()) removeItem(_items.size() - 1);
}

Widget* ListView::getItem(std::size_t index) const {
    return index < _items.size() ? _items.at(index) : nullptr;
}

void ListView::doLayout() {
    _layoutDirty = false;
    const Size view = getContentSize();
    float x = 0.f;
    for (Widget* item : _items) {
        // With x at 80, an item at position 50 whose box starts at 10 moves by 70 to position 120,
        // so its box starts at 80.
        const Rect box = item->getBoundingBox();
        const Vec2 pos = item->getPosition();
        // Move the item so that its box starts at x and is centred vertically; the box may sit
        // anywhere around the position (anchor, scale), so shift by the box's own offset.
        item->setPosition(Vec2(pos.x + (x - box.getMinX()),
                               pos.y + ((view.height - box.size.height) * 0.5f - box.getMinY())));
        x += box.size.width;
    }
    Node* inner = getInnerContainer();
    // Items 300 wide in a window of 480 give a strip of 480; items 700 wide give 700.
    const Size strip(std::fmax(x, view.width), view.height);
    if (strip != inner->getContentSize()) {
        inner->setContentSize(strip);
        // Keep the offset inside the new limits without telling anyone: nothing scrolled.
        const Vec2 offset = _scrollView->getContentOffset();
        const Vec2 limited = _scrollView->clampOffset(offset);
        if (limited != offset) inner->setPosition(limited);
        // The end flags must match the new strip. If a strip that fitted grows and _atRight stayed
        // true, a jump straight to the new right end would not be reported.
        updateEnds(false);
    }
}

void ListView::overruleDrag() {
    if (_touching) _dragOverruled = true;
}

void ListView::scrollToLeft(float seconds) {
    if (_layoutDirty) doLayout();
    overruleDrag();
    _scrollView->setContentOffsetInDuration(Vec2(0.f, 0.f), seconds);
}

void ListView::scrollToRight(float seconds) {
    // The right limit depends on the strip's width, so a pending layout has to run before it is
    // read.
    if (_layoutDirty) doLayout();
    overruleDrag();
    _scrollView->setContentOffsetInDuration(Vec2(_scrollView->minContainerOffset().x, 0.f), seconds);
}

void ListView::sendEvent(EventType type) {
    if (!_eventCallback) return;
    // The callback may release the list or set another listener, so both the list and the function
    // being run are held until it returns.
    RefPtr<ListView> keep(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

void ListView::updateEnds(bool report) {
    const float x = _scrollView->getContentOffset().x;
    // The limit is capped at 0, so a strip that fits counts as being at both ends when its offset
    // is 0.
    const float min = std::fmin(_scrollView->minContainerOffset().x, 0.f);
    const bool atLeft = x >= -kEndSlack;
    const bool atRight = x <= min + kEndSlack;
    const bool arrivedLeft = atLeft && !_atLeft;
    const bool arrivedRight = atRight && !_atRight;
    // The flags are stored before any event goes out, so a callback that scrolls again compares
    // with the current state. Staying at an end, or being pulled beyond it, reports no second
    // arrival.
    _atLeft = atLeft;
    _atRight = atRight;
    if (!report) return;
    if (arrivedLeft) sendEvent(EventType::SCROLL_TO_LEFT);
    if (arrivedRight) sendEvent(EventType::SCROLL_TO_RIGHT);
}

void ListView::scrollViewDidScroll(ScrollView*) {
    RefPtr<ListView> keep(this);
    sendEvent(EventType::SCROLLING);
    updateEnds(true);
}

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    handleTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleTouch(TouchEventType::MOVED, this, touch);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleTouch(TouchEventType::ENDED, this, touch);
}

void ListView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    handleTouch(TouchEventType::CANCELED, this, touch);
}

void ListView::onExit() {
    // The dispatcher tells a node outside the running scene nothing, not even the end of the
    // finger it follows: the touch ends here, as a cancelled one.
    if (_touching && _touch) {
        // handleTouch resets _touch and then still uses the pointer, so this reference keeps the
        // touch alive.
        RefPtr<Touch> touch = _touch;
        handleTouch(TouchEventType::CANCELED, this, touch.get());
    }
    _touching = false;
    _touch.reset();
    _pressedItem = nullptr;
    Widget::onExit();
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleTouch(type, sender, touch);
    Widget::interceptTouchEvent(type, sender, touch);
}

void ListView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    if (!touch) return;
    RefPtr<ListView> keep(this);
    switch (type) {
        case TouchEventType::BEGAN:
            if (_touching) return;  // one finger at a time
            if (_layoutDirty) doLayout();
            _touching = true;
            _touch = touch;
            _scrolling = false;
            _dragOverruled = false;
            _touchStart = touch->getLocation();
            // Only a direct member of _items is remembered as pressed; for other senders there is
            // no item to cancel when a drag starts.
            _pressedItem = (sender != this && _items.contains(sender)) ? sender : nullptr;
            // The scroll view gets the press at once but moves only once a drag has begun. It
            // still gets an end or a cancel, so each touch it was given is closed.
            _scrollView->onTouchBegan(touch, nullptr);
            break;
        case TouchEventType::MOVED:
            if (!_touching || _touch != touch || _dragOverruled) return;
            // The distance is taken from the start of the touch and must exceed the threshold:
            // from x 100, 110 is still a press and 111 is a drag. Moving back does not undo it.
            if (!_scrolling && std::fabs(touch->getLocation().x - _touchStart.x) > kDragThreshold) {
                _scrolling = true;
                if (_pressedItem) {
                    // The item is held and the field cleared first, because its cancelled event
                    // may remove it from the list.
                    RefPtr<Widget> item(_pressedItem);
                    _pressedItem = nullptr;
                    item->interceptedByParent();
                }
            }
            // The interception above may have started a scroll to an end.
            if (_scrolling && !_dragOverruled) _scrollView->onTouchMoved(touch, nullptr);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (!_touching || _touch != touch) return;
        {
            // Cleared before the scroll view and the callback run, so a scroll to an end started
            // from there is not taken for one that overrules a drag.
            _touching = false;
            _touch.reset();
            _pressedItem = nullptr;
            // An overruled drag ends without a glide: the scroll to an end decides where it rests.
            if (type == TouchEventType::ENDED && !_dragOverruled) _scrollView->onTouchEnded(touch, nullptr);
            else _scrollView->onTouchCancelled(touch, nullptr);
            // A press that never passed the threshold leaves _scrolling false and so sends no
            // DRAG_ENDED.
            const bool dragEnded = _scrolling && !_dragOverruled;
            _scrolling = false;
            _dragOverruled = false;
            if (dragEnded) sendEvent(EventType::DRAG_ENDED);
            break;
        }
    }
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (_layoutDirty) doLayout();
    Widget::visit(renderer, parentToWorld);
}

}  // namespace engine
