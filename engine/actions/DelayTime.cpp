#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime();
    if (a->initWithDuration(seconds)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

void DelayTime::update(float) {}

}  // namespace engine
