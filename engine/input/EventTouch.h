// EventTouch: the event of one phase of one touch.
#pragma once

#include "engine/input/Event.h"

namespace engine {

class Touch;

/// The phase of a touch event.
enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

/// A touch event; one-by-one listeners receive its touch separately.
class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::TOUCH), _phase(phase), _touch(touch) {}
    TouchPhase getPhase() const { return _phase; }
    /// The touch (alive at least for the call).
    Touch* getTouch() const { return _touch; }

private:
    TouchPhase _phase;
    Touch* _touch;
};

}  // namespace engine
