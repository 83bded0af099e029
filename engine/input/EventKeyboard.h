// EventKeyboard: a key pressed or released, and the key codes the game knows.
#pragma once

#include "engine/input/Event.h"

namespace engine {

/// Key codes. BACK is both Escape on a keyboard and the Android back button.
enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    SCROLL_LOCK = 2,
    PRINT = 3,
    SYSREQ = 4,
    BREAK = 5,
    BACK = 6,
    BACKSPACE = 7,
    TAB = 8,
    RETURN = 13,
    MENU = 15,
    SPACE = 32,
    LEFT_ARROW = 100,
    RIGHT_ARROW = 101,
    UP_ARROW = 102,
    DOWN_ARROW = 103,
};

/// A key event.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    /// True for a press, false for a release.
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
