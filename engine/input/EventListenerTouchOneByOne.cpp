/*
 * Creates autoreleased touch listeners and tells by pointer identity, not touch id, whether one
 * holds a touch as claimed.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

}  // namespace engine
