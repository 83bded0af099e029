// TransitionMoveInR: the incoming scene slides in from the right edge over the running one.
#pragma once

#include "engine/transitions/TransitionMoveInL.h"

namespace engine {

/// The new scene starts one visible width to the right and moves to its place.
class TransitionMoveInR : public TransitionMoveInL {
public:
    /// A new autoreleased transition of seconds to scene, or null.
    static TransitionMoveInR* create(float seconds, Scene* scene);

protected:
    TransitionMoveInR() = default;
    friend struct CreateAccess;
    Vec2 startOffset() const override;
};

}  // namespace engine
