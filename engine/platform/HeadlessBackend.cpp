/*
 * Paces frames with no window: simulated time hands back a fixed step at once, while real time
 * sleeps until one interval after _lastFrame, where a negative value means that no frame has been
 * timed yet.
 */
#include "engine/platform/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "engine/base/Log.h"

namespace engine {

bool HeadlessBackend::open(const BackendConfig& config) {
    if (config.frameSize.width < 1.f || config.frameSize.height < 1.f) {
        log("headless: the frame size %.0fx%.0f is empty", config.frameSize.width, config.frameSize.height);
        return false;
    }
    _frameSize = config.frameSize;
    _open = true;
    return createGraphicsContext();
}

void HeadlessBackend::pollEvents(BackendEventSink&) {}

namespace {
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double HeadlessBackend::waitForNextFrame(double interval) {
    if (!_realTime) return _step;
    double now = wallSeconds();
    // After a reset the last frame is placed one interval back, so this frame is due at once and
    // dt comes out as the interval, however long the loop was stopped.
    if (_lastFrame < 0.0) _lastFrame = now - interval;
    double due = _lastFrame + interval;
    if (now < due) {
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        now = wallSeconds();
    }
    double dt = now - _lastFrame;
    _lastFrame = now;
    return dt;
}

double HeadlessBackend::waitForEvents(double timeout) {
    if (_realTime && timeout > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(timeout));
    return timeout > 0.0 ? timeout : 0.0;
}

void HeadlessBackend::resetClock() { _lastFrame = -1.0; }

}  // namespace engine
