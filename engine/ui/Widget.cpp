/*
 * Follows one touch from began to ended or cancelled and reports its phases to a callback.
 * Listener events enter through the onTouch handlers, which pass each phase up to the enclosing
 * widget before making their own report. That widget may answer with interceptedByParent(), after
 * which the callback gets one CANCELED and nothing more for that touch. _touch marks the finger
 * being followed, and the handlers ignore any other.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Create.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// The handlers capture this, so they are emptied before the widget's memory goes.
Widget::~Widget() {
    if (_listener) {
        // The dispatcher may still hold the listener inside a running dispatch.
        _listener->onTouchBegan = nullptr;
        _listener->onTouchMoved = nullptr;
        _listener->onTouchEnded = nullptr;
        _listener->onTouchCancelled = nullptr;
        if (_listener->isRegistered()) eventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() { return Node::init(); }

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
        // A touch in progress is dropped here without a report to the callback.
        _touch.reset();
        _highlighted = false;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallow = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

void Widget::registerListener() {
    if (!_listener) {
        _listener = EventListenerTouchOneByOne::create();
        // This reference lasts until the destructor; switching touch off only unregisters the
        // listener, and switching it on again reuses it.
        _listener->retain();
        _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    _listener->setSwallowTouches(_swallow);
    // Both setTouchEnabled and onEnter come through here, so a listener already registered must
    // not be added twice.
    if (!_listener->isRegistered()) {
        eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    }
}

void Widget::unregisterListener() {
    if (_listener && _listener->isRegistered()) eventDispatcher()->removeEventListener(_listener);
}

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup (removal from a parent) drops the node's listeners; coming back brings it back.
    if (_touchEnabled) registerListener();
}

void Widget::onExit() {
    _touch.reset();
    _highlighted = false;
    Node::onExit();
}

bool Widget::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(local);
}

Widget* Widget::getParentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // The callback may release the widget or replace its own callback, so both the widget and a
    // copy of the function are held during the call.
    RefPtr<Widget> keep(this);
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // By default the phase climbs on with this widget as the new sender, so an outer widget sees
    // its nearest widget descendant, not the one touched.
    propagateTouchEvent(type, touch);
}

void Widget::interceptedByParent() {
    if (!_touch || _intercepted) return;
    // _touch stays set, so later moves and the end still match and still reach the enclosing
    // widget.
    _intercepted = true;
    _highlighted = false;
    sendTouchEvent(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !_touchEnabled || _touch || !isShownWithAncestors()) return false;
    const Vec2 world = touch->getLocation();
    if (!hitTest(world) || !ScrollView::isWorldPointVisibleThrough(this, world)) return false;
    RefPtr<Widget> keep(this);
    _touch = touch;
    _highlighted = true;
    _intercepted = false;
    // The enclosing list learns of the touch first, so that its state is set when the game's
    // callback looks at it.
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    // The enclosing widget may already have taken the touch over or caused it to be dropped; BEGAN
    // is then withheld, though the touch remains claimed.
    if (_touch == touch && !_intercepted) sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touch || _touch != touch) return;
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // Tested after the pass upwards, because a takeover during that very call has already reported
    // CANCELED.
    if (_intercepted || _touch != touch) return;
    _highlighted = hitTest(touch->getLocation());
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touch || _touch != touch) return;
    RefPtr<Widget> keep(this);
    // The outcome is worked out and the state cleared before anyone is told, so code called from
    // here finds the widget idle and able to take a new touch. The hit test also comes first,
    // since the enclosing widget may move the content when it hears of the end.
    const bool intercepted = _intercepted;
    const bool inside = hitTest(touch->getLocation());
    _touch.reset();
    _highlighted = false;
    _intercepted = false;
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (!intercepted) sendTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!touch || _touch != touch) return;
    RefPtr<Widget> keep(this);
    const bool intercepted = _intercepted;
    _touch.reset();
    _highlighted = false;
    _intercepted = false;
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    // After a takeover CANCELED has already been sent, so it is not repeated.
    if (!intercepted) sendTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine
