// Widget: the base of the touchable UI widgets (ImageView, ListView).
//
// DOES: when touch enabled, own a swallowing one-by-one touch listener with scene-graph
// priority (registered again when the widget re-enters the running scene); claim a touch that
// begins on its content while it and its ancestors are visible and the point is not scrolled
// out of an enclosing scroll view; send began, moved, ended (lifted on the widget) or cancelled
// (lifted elsewhere, or taken over) to its touch callback with itself as sender; pass every
// phase to the nearest enclosing widget (interceptTouchEvent) so that a list can turn a drag
// that began on a child into a scroll — it then calls interceptedByParent() on the child, which
// reports cancelled and stays silent for the rest of that touch.
// DOES NOT: draw anything itself, or follow more than one touch at a time.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;
class Event;
class EventListenerTouchOneByOne;

/// A node that reports touches to a callback.
class Widget : public Node {
public:
    /// The phases a widget reports.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    /// The touch callback: (the widget, the phase).
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    /// A new autoreleased widget without content (size it to make a touch area), or null.
    static Widget* create();
    bool init() override;

    /// Switches touch handling on (a listener is registered) or off.
    virtual void setTouchEnabled(bool enabled);
    /// Whether the widget takes touches.
    bool isTouchEnabled() const { return _touchEnabled; }
    /// Sets the touch callback (replacing the previous one; empty for none).
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    /// Whether claimed touches are kept from the listeners after this one (true by default).
    void setSwallowTouches(bool swallow);
    /// True while the finger that began on the widget is over it.
    bool isHighlighted() const { return _highlighted; }
    /// True when worldPoint (design points) lies on the widget's content.
    virtual bool hitTest(const Vec2& worldPoint) const;

    /// The handlers of the widget's listener (public so that they can be fed by hand).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// A phase of a touch that a descendant (sender) handles; passes it on to the enclosing
    /// widget. Lists override it to take drags over.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// The enclosing widget took this touch over: report cancelled once, then stay silent
    /// until the touch ends.
    void interceptedByParent();
    /// The nearest ancestor that is a widget, or null.
    Widget* getParentWidget() const;

    void onEnter() override;
    void onExit() override;

    /// Plain defaults; use create (two-phase creation).
    Widget() = default;
    /// Unbinds and drops the listener.
    ~Widget() override;

protected:
    /// Calls the touch callback, keeping the widget alive for the call.
    void sendTouchEvent(TouchEventType type);
    /// Passes a phase to the enclosing widget.
    void propagateTouchEvent(TouchEventType type, Touch* touch);

private:
    void registerListener();
    void unregisterListener();
    bool isShownWithAncestors() const;

    TouchCallback _touchCallback;
    EventListenerTouchOneByOne* _listener = nullptr;  // retained while touch is enabled
    RefPtr<Touch> _touch;
    bool _touchEnabled = false;
    bool _swallow = true;
    bool _highlighted = false;
    bool _intercepted = false;
};

}  // namespace engine
