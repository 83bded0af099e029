/*
 * Opens by checking and storing a frame size, then creating the graphics context if one is
 * installed; polling delivers no events.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/base/Log.h"

namespace engine {

bool HeadlessBackend::open(const BackendConfig& config) {
    if (config.frameSize.width < 1.f || config.frameSize.height < 1.f) {
        log("headless: the frame size %.0fx%.0f is empty", config.frameSize.width, config.frameSize.height);
        return false;
    }
    // Stored first, because createGraphicsContext reads it through getFrameSize.
    _frameSize = config.frameSize;
    _open = true;
    return createGraphicsContext();
}

void HeadlessBackend::pollEvents(BackendEventSink&) {}

}  // namespace engine
