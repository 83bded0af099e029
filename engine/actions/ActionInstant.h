// ActionInstant: an action that happens in a single step.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action that happens in one step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    bool _done = false;
};

}  // namespace engine
