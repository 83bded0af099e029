#include "engine/actions/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/scene/Scheduler.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    return createAutoreleased<RepeatForever>(&RepeatForever::initWithAction, inner);
}

bool RepeatForever::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    inner->retain();
    safeRelease(_inner);
    _inner = inner;
    return true;
}

RepeatForever::~RepeatForever() { safeRelease(_inner); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    retain();
    _inner->step(dt);
    // Restart as often as the frame's time covers; a zero-length inner action runs once a frame.
    while (_target && _inner->isDone()) {
        double leftover = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0.f) break;
        // Also at no leftover: the new round's start (its first frame) shows in this frame.
        _inner->step(static_cast<float>(leftover > 0.0 ? leftover : 0.0));
    }
    release();
}

void RepeatForever::update(float t) { _inner->update(t); }

}  // namespace engine
