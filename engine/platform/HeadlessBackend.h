// HeadlessBackend: a backend without window or sound device, with a deterministic clock.
//
// DOES: keep a frame size, step the clock by a fixed dt (1/60 s) per frame without waiting,
// and take the GL half (an offscreen context) when the render module installs one.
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
    /// Returns the fixed step at once (the interval is ignored: time is simulated).
    double waitForNextFrame(double interval) override { return _step; }
    void waitForEvents(double timeout) override {}
    void resetClock() override {}
    bool isHeadless() const override { return true; }
    /// Seconds per frame.
    double getStep() const { return _step; }

private:
    double _step;
    Size _frameSize{1136.f, 640.f};
};

}  // namespace engine
