// MoveTo: moves a node in a straight line to a position over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Moves the target from where it is at start to a position (parent space, design points).
class MoveTo : public ActionInterval {
public:
    /// A new autoreleased move over seconds to position, or null.
    static MoveTo* create(float seconds, const Vec2& position);
    bool initWithDuration(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _start;
    Vec2 _end;
};

}  // namespace engine
