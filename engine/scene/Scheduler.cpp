#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

struct Scheduler::Timer {
    std::function<void(float)> callback;
    Ref* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;        // extra wait before the first call
    double elapsed = 0.0;      // since the last call (or since scheduling)
    unsigned int repeat = SCHEDULE_REPEAT_FOREVER;
    unsigned int calls = 0;
    bool alive = true;
    bool fresh = false;        // scheduled during the running update: waits for the next one
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, Ref* target) const {
    for (const auto& t : _timers)
        if (t->alive && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval,
                         const std::string& key, unsigned int repeat, float delay) {
    if (!callback) return;
    double iv = interval < 0.f ? 0.0 : static_cast<double>(interval);
    if (Timer* existing = find(key, target)) {
        existing->callback = std::move(callback);
        existing->interval = iv;
        existing->repeat = repeat;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = iv;
    t->delay = delay < 0.f ? 0.0 : static_cast<double>(delay);
    t->repeat = repeat;
    t->fresh = _updating > 0;
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    for (auto& t : _timers)
        if (t->alive && t->target == target && t->key == key) t->alive = false;
    purgeDead();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& t : _timers)
        if (t->target == target) t->alive = false;
    purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->alive = false;
    purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(Ref* target) {
    _pausedTargets.insert(target);
}

void Scheduler::resumeTarget(Ref* target) {
    _pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    return _pausedTargets.count(target) != 0;
}

void Scheduler::forgetTarget(Ref* target) {
    unscheduleAllForTarget(target);
    resumeTarget(target);
}

void Scheduler::purgeDead() {
    if (_updating > 0) return;  // the running update still walks the list; it purges at its end
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::unique_ptr<Timer>& t) { return !t->alive; }),
                  _timers.end());
}

double Scheduler::secondsUntilNextTimer() const {
    double soonest = std::numeric_limits<double>::infinity();
    if (_timeScale <= 0.f) return soonest;  // time stands still: no timer comes due
    for (const auto& t : _timers) {
        if (!t->alive || (t->target && isTargetPaused(t->target))) continue;
        const double due = t->interval + (t->calls == 0 ? t->delay : 0.0);
        soonest = std::min(soonest, std::max(0.0, due - t->elapsed) / _timeScale);
    }
    return soonest;
}

void Scheduler::passTime(double seconds) {
    const double scaled = seconds * _timeScale;
    for (auto& t : _timers)
        if (t->alive && !(t->target && isTargetPaused(t->target))) t->elapsed += scaled;
}

void Scheduler::update(double dt) {
    dt *= _timeScale;
    ++_updating;
    // Only the timers present now take part; callbacks may append more (they start next time).
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = _timers[i].get();
        if (!t->alive || t->fresh || (t->target && isTargetPaused(t->target))) continue;
        t->elapsed += dt;
        double due = t->interval + (t->calls == 0 ? t->delay : 0.0);
        if (t->elapsed + TIME_TOLERANCE < due) continue;
        float passed = static_cast<float>(t->interval == 0.0 && t->calls > 0 ? dt : t->elapsed);
        // Every-frame timers have no rhythm to keep; the others carry the remainder over so that
        // they do not drift.
        t->elapsed = due == 0.0 ? 0.0 : std::max(0.0, t->elapsed - due);
        ++t->calls;
        if (t->repeat != SCHEDULE_REPEAT_FOREVER && t->calls > t->repeat) t->alive = false;
        Ref* target = t->target;
        if (target) target->retain();  // the callback may free its own target
        // Copy: the callback may reschedule its own key and replace the stored function.
        std::function<void(float)> fn = t->callback;
        fn(passed);
        if (target) target->release();
    }
    --_updating;
    for (auto& t : _timers) t->fresh = false;
    purgeDead();
}

}  // namespace engine
