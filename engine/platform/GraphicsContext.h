// GraphicsContext: the GL half of a backend (a window's context or an offscreen surface).
//
// DOES: let the render module add its GL context to a backend without changing the backend:
// made once for the frame size, made current before drawing, presented after.
// DOES NOT: draw; the renderer does.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// Implemented by the render module (EGL surfaceless for headless runs, SDL's for windows).
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    /// Creates the context and its screen of a size in pixels; false with a log line.
    virtual bool create(const Size& frameSizeInPixels) = 0;
    /// Makes the context current before a frame is drawn.
    virtual void makeCurrent() = 0;
    /// Shows (or keeps) what the frame drew.
    virtual void present() = 0;
};

}  // namespace engine
