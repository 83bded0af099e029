// EventListenerKeyboard: a listener for key presses and releases.
#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

/// The callbacks are plain members to assign.
class EventListenerKeyboard : public EventListener {
public:
    /// A new autoreleased listener.
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
