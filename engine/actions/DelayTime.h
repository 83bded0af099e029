// DelayTime: an action that only lets time pass (the pause between steps of a sequence).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    /// A new autoreleased delay of seconds, or null.
    static DelayTime* create(float seconds);
    void update(float t) override;
};

}  // namespace engine
