// TransitionMoveInL: the incoming scene slides in from the left edge over the running one.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class Action;

/// The new scene starts one visible width to the left and moves to its place.
class TransitionMoveInL : public TransitionScene {
public:
    /// A new autoreleased transition of seconds to scene, or null.
    static TransitionMoveInL* create(float seconds, Scene* scene);

protected:
    TransitionMoveInL() = default;
    friend struct CreateAccess;
    ~TransitionMoveInL() override;
    void startTransition() override;
    /// Where the incoming scene starts, in design points.
    virtual Vec2 startOffset() const;
    void jumpToEnd() override;

private:
    Action* _move = nullptr;
    Vec2 _home;  // where the incoming scene comes to rest
};

}  // namespace engine
