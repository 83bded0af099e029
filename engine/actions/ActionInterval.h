// ActionInterval: an action spread over its duration; update() receives elapsed / duration.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action spread over its duration; update() receives elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    /// Sets the duration; false for a negative one.
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Seconds run so far.
    double getElapsed() const { return _elapsed; }

protected:
    double _elapsed = 0.0;
    bool _started = false;
};

}  // namespace engine
