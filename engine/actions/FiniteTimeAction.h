// FiniteTimeAction: an action with a known duration (the parts of a sequence).
#pragma once

#include "engine/scene/Action.h"

namespace engine {

/// An action that ends after a fixed duration (possibly 0).
class FiniteTimeAction : public Action {
public:
    /// Duration in seconds.
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

protected:
    float _duration = 0.f;
};

}  // namespace engine
