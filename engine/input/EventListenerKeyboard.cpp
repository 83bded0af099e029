/*
 * Hands out keyboard listeners autoreleased, so a caller must retain one it keeps.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace engine
