/*
 * Keeps the target of a running action and turns frame time into progress. startWithTarget resets
 * the run, step passes a fraction of at most 1 to update, and interval actions divide elapsed by
 * total time while instant ones go straight to 1.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

// RepeatForever and Sequence test _target in their loops, so clearing it ends them;
// _originalTarget keeps its value.
void Action::stop() { _target = nullptr; }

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
    if (!isDone() && _duration > 0.f) t = static_cast<float>(std::min(1.0, _elapsed / _duration));
    update(t);
}

bool ActionInterval::isDone() const { return _elapsed + Scheduler::TIME_TOLERANCE >= _duration; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.f);
}

}  // namespace engine
