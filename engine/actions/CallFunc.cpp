#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAutoreleased<CallFunc>(&CallFunc::initWithFunction, std::move(fn));
}

bool CallFunc::initWithFunction(std::function<void()> fn) {
    if (!fn) return false;
    _fn = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // A copy, because the call may stop and free the action that holds this one.
    std::function<void()> fn = _fn;
    retain();
    fn();
    release();
}

}  // namespace engine
