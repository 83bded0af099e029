// ActionInterval: an action spread over its duration; update() receives elapsed / duration.
// Elapsed time is kept in double precision so that durations end on the frame a person would
// count (0.2 s at 1/60 s a frame ends at frame 12).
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
