// CallFunc: an action that calls a function once (the call-back step of a sequence).
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Calls its function once when it runs.
class CallFunc : public ActionInstant {
public:
    /// A new autoreleased call-back action, or null for an empty function.
    static CallFunc* create(std::function<void()> fn);
    bool initWithFunction(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> _fn;
};

}  // namespace engine
