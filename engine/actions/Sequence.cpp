/*
 * Plays its parts one after another on a shared timeline. initWithParts gives each part a start
 * time, step and update turn their input into seconds since the start, and advanceTo starts,
 * updates and stops parts to match. Parts are driven through update, not step, so their own
 * elapsed time does not advance here.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Create.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    Vector<FiniteTimeAction> v;
    for (FiniteTimeAction* p : parts) v.pushBack(p);
    return create(v);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction>& parts) {
    return createAutoreleased<Sequence>(&Sequence::initWithParts, parts);
}

bool Sequence::initWithParts(const Vector<FiniteTimeAction>& parts) {
    if (parts.empty()) return false;
    _parts = parts;
    _startTimes.clear();
    double total = 0.0;
    for (FiniteTimeAction* p : _parts) {
        // Parts of 0.5, 0 and 1 s start at 0, 0.5 and 0.5, with a total of 1.5.
        _startTimes.push_back(total);
        total += p->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // After the last part _current equals the number of parts, so there is nothing left to stop.
    if (_current < _parts.size() && _currentStarted) _parts.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    _elapsed += dt;
    advanceTo(_elapsed, isDone());
}

std::vector<FiniteTimeAction*> Sequence::getPartsToCome() const {
    std::vector<FiniteTimeAction*> parts;
    for (std::size_t i = _current; i < _parts.size(); ++i) parts.push_back(_parts.at(i));
    return parts;
}

void Sequence::update(float t) { advanceTo(static_cast<double>(t) * _duration, t >= 1.f); }

void Sequence::advanceTo(double now, bool finish) {
    retain();  // a part's call-back may stop the sequence and drop the last reference to it
    while (_target && _current < _parts.size()) {
        FiniteTimeAction* part = _parts.at(_current);
        double start = _startTimes[_current];
        double end = start + part->getDuration();
        if (!finish && now + Scheduler::TIME_TOLERANCE < start) break;
        if (!_currentStarted) {
            part->startWithTarget(_target);
            _currentStarted = true;
        }
        // finish completes the parts that are left even when rounding puts the last end just past
        // now.
        if (finish || now + Scheduler::TIME_TOLERANCE >= end) {
            part->update(1.f);
            if (!_target) break;  // stopped from inside the part
            part->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        double d = part->getDuration();
        // At 0.6 s, a 1 s part that starts at 0.5 gets 0.1. Within the tolerance now can lie just
        // before start, which gives a slightly negative value.
        part->update(static_cast<float>(d > 0.0 ? (now - start) / d : 1.0));
        break;
    }
    release();
}

}  // namespace engine
