// Backend: what the engine needs from the platform: a screen, events in, frames out, a clock.
//
// DOES: define the interface that the headless and window backends implement, with an optional
// GraphicsContext for the GL half.
// DOES NOT: know about scenes; the Application drives the director with it.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/GraphicsContext.h"

namespace engine {

class BackendEventSink;

/// Settings for opening a backend.
struct BackendConfig {
    /// Frame size in pixels; the host chooses it (an empty size does not open).
    Size frameSize{};
    /// Window mode only: cover the screen.
    bool fullscreen = false;
    /// Window title.
    std::string title{};
    /// Window mode only: a PNG shown as the window's icon (empty: none; unreadable: logged).
    std::string iconFile{};
};

/// A platform backend.
class Backend {
public:
    virtual ~Backend() = default;
    /// Opens the screen; false (with a log line) when that cannot be done.
    virtual bool open(const BackendConfig& config) = 0;
    /// The frame size in pixels.
    virtual Size getFrameSize() const = 0;
    /// Hands every pending event to sink without blocking.
    virtual void pollEvents(BackendEventSink& sink) = 0;
    /// Waits until the next frame is due and returns its dt in seconds.
    virtual double waitForNextFrame(double interval) = 0;
    /// Blocks until an event arrives or timeout seconds pass (while frames are stopped or the
    /// screen is still); returns the seconds that passed on the backend's clock.
    virtual double waitForEvents(double timeout) = 0;
    /// Starts the clock afresh, so that the next dt is one interval (after frames were stopped).
    virtual void resetClock() = 0;
    /// True for the offscreen backend (no window, no sound device).
    virtual bool isHeadless() const = 0;

    /// Installs the GL half (owned); it is created at open() or at once when already open.
    bool setGraphicsContext(std::unique_ptr<GraphicsContext> context);
    GraphicsContext* getGraphicsContext() const { return _context.get(); }
    /// Around each frame's drawing: makes the context current, then presents it.
    virtual void beginFrame();
    virtual void endFrame();

protected:
    /// Creates the installed context for the frame size (backends call this from open()).
    bool createGraphicsContext();
    bool _open = false;

private:
    std::unique_ptr<GraphicsContext> _context;
    bool _contextCreated = false;
};

}  // namespace engine
