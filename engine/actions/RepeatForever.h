// RepeatForever: runs an action again and again until stopped.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Restarts its inner action whenever it ends, carrying over the rest of the frame's time.
class RepeatForever : public Action {
public:
    /// A new autoreleased repetition of inner (retained), or null.
    static RepeatForever* create(ActionInterval* inner);
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    /// Never done: only stopping ends it.
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ~RepeatForever() override;

private:
    ActionInterval* _inner = nullptr;
};

}  // namespace engine
