// BackendEventSink: where a platform backend delivers what the system tells it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"

namespace engine {

/// Receives input and lifecycle events from a backend (the Application implements it).
class BackendEventSink {
public:
    virtual ~BackendEventSink() = default;
    /// A touch phase at a point in view pixels (origin top-left); the mouse is id 0.
    virtual void onTouch(TouchPhase phase, int id, const Vec2& viewPoint) = 0;
    /// A key press or release.
    virtual void onKey(KeyCode code, bool pressed) = 0;
    /// The app lost the foreground (window minimised).
    virtual void onEnterBackground() = 0;
    /// The app came back to the foreground.
    virtual void onEnterForeground() = 0;
    /// The window gained (true) or lost (false) the keyboard focus: the player went to another
    /// window and back. Backends without windows never call it.
    virtual void onFocusChanged(bool focused) {}
    /// The user closed the window.
    virtual void onQuitRequested() = 0;
    /// The frame was resized to a size in pixels.
    virtual void onFrameResized(const Size& pixels) = 0;
    /// The window's pixels must be drawn again (it was uncovered): a still screen is not enough.
    virtual void onExposed() = 0;
};

}  // namespace engine
