/*
 * Ties the optional graphics context to the backend: it is created for the frame size once the
 * backend is open, and until that succeeds the frame hooks do nothing.
 */
#include "engine/platform/Backend.h"

namespace engine {

bool Backend::setGraphicsContext(std::unique_ptr<GraphicsContext> context) {
    _context = std::move(context);
    _contextCreated = false;
    return !_open || createGraphicsContext();
}

bool Backend::createGraphicsContext() {
    // No context counts as success, so a backend can open without GL.
    if (!_context) return true;
    _contextCreated = _context->create(getFrameSize());
    return _contextCreated;
}

void Backend::beginFrame() {
    if (_context && _contextCreated) _context->makeCurrent();
}

void Backend::endFrame() {
    if (_context && _contextCreated) _context->present();
}

}  // namespace engine
