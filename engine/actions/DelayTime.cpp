/*
 * Fills time in a sequence: the inherited clock runs while update changes nothing.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    return createAutoreleased<DelayTime>(&DelayTime::initWithDuration, seconds);
}

void DelayTime::update(float) {}

}  // namespace engine
