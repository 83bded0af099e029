/*
 * Moves a node by interpolating between the position read at start and the given end.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    return createAutoreleased<MoveTo>(&MoveTo::initWithDuration, seconds, position);
}

bool MoveTo::initWithDuration(float seconds, const Vec2& position) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    _end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so that a move in a sequence sets out from where the
    // part before left the node.
    if (target) _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) return;
    if (t >= 1.f) {
        _target->setPosition(_end);  // land exactly, whatever the float error of the way
        return;
    }
    // From x = 10 to 30, t = 0.25 gives 15.
    _target->setPosition(_start + (_end - _start) * t);
}

}  // namespace engine
