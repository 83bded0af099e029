// HeadlessBackend: a backend without window or sound device, with a deterministic clock.
//
// DOES: keep a frame size, step the clock by a fixed dt (1/60 s) per frame without waiting
// (scripts, tests), or pace frames by the wall clock when told (a headless run without a
// script, so that it does not spin); take the GL half (an offscreen context) when the render
// module installs one.
// DOES NOT: produce input by itself: scripts and tests inject it through the dispatcher.
#pragma once

#include "engine/platform/Backend.h"

namespace engine {

/// The offscreen backend of tests, scripts and benchmarks.
class HeadlessBackend : public Backend {
public:
    /// step: seconds per frame of the clock.
    explicit HeadlessBackend(double step = 1.0 / 60.0) : _step(step) {}
    bool open(const BackendConfig& config) override;
    Size getFrameSize() const override { return _frameSize; }
    void pollEvents(BackendEventSink& sink) override;
    /// Simulated time: returns the fixed step at once. Real time: sleeps until the interval
    /// has passed since the last frame and returns the time that passed.
    double waitForNextFrame(double interval) override;
    /// Real time: sleeps for timeout seconds (there are no events to wait for). Simulated: the
    /// timeout passes at once. Either way returns timeout.
    double waitForEvents(double timeout) override;
    void resetClock() override;
    bool isHeadless() const override { return true; }
    /// Seconds per frame of the simulated clock.
    double getStep() const { return _step; }
    /// Paces frames by the wall clock instead of simulating time.
    void setRealTime(bool realTime) { _realTime = realTime; }
    bool isRealTime() const { return _realTime; }

private:
    double _step;
    bool _realTime = false;
    double _lastFrame = -1.0;  // wall-clock seconds of the last frame (real time)
    Size _frameSize;  // empty until open
};

}  // namespace engine
