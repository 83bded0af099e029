// EventListenerTouchOneByOne: a listener that takes touches one at a time.
//
// DOES: ask onTouchBegan whether it claims a touch; send moved, ended and cancelled of that
// touch only to the listeners that claimed it; with swallowing, keep a claimed touch from the
// listeners after it.
// DOES NOT: see touches that began before it was registered.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Touch;
class Event;

/// The callbacks are plain members to assign; an empty onTouchBegan claims nothing.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A new autoreleased listener.
    static EventListenerTouchOneByOne* create();
    /// Return true to claim the touch (its later phases then come to this listener).
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// When true, a touch this listener claims reaches no listener after it.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    /// True when the listener holds touch as claimed.
    bool hasClaimed(const Touch* touch) const;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool _swallow = false;
    std::vector<const Touch*> _claimed;
};

}  // namespace engine
