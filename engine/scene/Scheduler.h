// Scheduler: timed callbacks of the frame loop.
//
// DOES: call callbacks every interval seconds (or every frame), the first call one interval
// after scheduling, forever or a given number of times; keep them by (target, key); pause and
// resume all callbacks of a target; stay consistent when callbacks schedule or unschedule
// (themselves included) while the scheduler runs them. Time is summed from the frame's dt in
// double precision with a small tolerance, so that a 2.0 s timer at 1/60 s a frame fires at
// frames 120, 240, … and never drifts by a frame.
// DOES NOT: run actions (the ActionManager does, right after the timers), use the wall clock, or
// call a callback more than once per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// Repeat count meaning "without end".
constexpr unsigned int SCHEDULE_REPEAT_FOREVER = 0xffffffffu;

/// Runs timers; the director owns one and advances it once per frame.
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    /// Schedules callback on target under key: every interval seconds (0: every frame), after
    /// an initial delay of one interval plus delay, repeat + 1 times in all (or forever).
    /// The target (may be null for global timers) is retained only while its callback runs.
    /// Scheduling an existing (target, key) again updates its interval and keeps its time.
    void schedule(std::function<void(float)> callback, Ref* target, float interval,
                  const std::string& key, unsigned int repeat = SCHEDULE_REPEAT_FOREVER,
                  float delay = 0.f);
    /// Stops the timer (target, key); safe from inside any callback, including its own.
    void unschedule(const std::string& key, Ref* target);
    /// Stops every timer of target.
    void unscheduleAllForTarget(Ref* target);
    /// Stops every timer.
    void unscheduleAll();
    /// True when (target, key) is scheduled.
    bool isScheduled(const std::string& key, Ref* target) const;
    /// Holds every timer of target (present and future) until resumeTarget.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;
    /// Forgets target entirely (its timers and its paused mark); for destructors.
    void forgetTarget(Ref* target);

    /// Advances time by dt seconds: fires the timers that are due, in the order they were
    /// scheduled. Timers scheduled during this call start counting with the next one.
    void update(double dt);
    /// Seconds until the next timer that is not held is due: 0 when one runs every frame,
    /// infinity when none is scheduled. A loop on the wall clock may sleep that long.
    double secondsUntilNextTimer() const;
    /// Advances every timer that is not held by seconds without calling any: time that passed
    /// while the loop slept on a still screen (the loop never sleeps past a timer's due time).
    void passTime(double seconds);
    /// Multiplies every dt (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /// Seconds of slack allowed when a timer is checked against its interval.
    static constexpr double TIME_TOLERANCE = 1e-6;

private:
    struct Timer;
    Timer* find(const std::string& key, Ref* target) const;
    void purgeDead();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::unordered_set<Ref*> _pausedTargets;
    float _timeScale = 1.f;
    int _updating = 0;
};

}  // namespace engine
