/*
 * Turns elapsed seconds into progress for update; startWithTarget rewinds the clock so that one
 * action can run again.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    if (seconds < 0.f) return false;
    _duration = seconds;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _started = true;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    float t = 1.f;
    // A finished or zero-length action gets exactly 1, which also avoids dividing by zero; 0.5 s
    // into 2 s gives 0.25.
    if (!isDone() && _duration > 0.f) t = static_cast<float>(std::min(1.0, _elapsed / _duration));
    update(t);
}

bool ActionInterval::isDone() const { return _elapsed + Scheduler::TIME_TOLERANCE >= _duration; }

}  // namespace engine
