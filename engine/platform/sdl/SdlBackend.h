// SdlBackend: the window backend on SDL2 with an OpenGL ES 2 context.
//
// DOES: open a window (or full screen) with a GLES 2 context (through EGL, which Xvfb and
// Mesa need) and install the renderer on it; turn the mouse into touch id 0 and fingers into
// further touches (view pixels, origin top-left); Escape and the Android back key into the
// back key (code 6); minimise and restore into the background and foreground hooks; the
// window's close button into the end of the program; pace frames with the real clock.
// A machine without a display gets a message that names --headless instead of a crash.
// DOES NOT: play sound (the audio module opens its own device) or draw (the renderer does).
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "engine/platform/Backend.h"

struct SDL_Window;

namespace engine {

/// The desktop window.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    bool open(const BackendConfig& config) override;
    Size getFrameSize() const override;
    void pollEvents(BackendEventSink& sink) override;
    double waitForNextFrame(double interval) override;
    void waitForEvents(double timeout) override;
    void resetClock() override;
    bool isHeadless() const override { return false; }
    /// Shows message in a native message box with title; false when none can be shown (no
    /// SDL, no display).
    static bool showMessage(const char* title, const std::string& message);

    /// The SDL window (null before open).
    SDL_Window* getWindow() const { return _window; }
    /// Makes the context current (the graphics half calls this).
    void makeContextCurrent();
    /// Shows the frame drawn (the graphics half calls this).
    void swapWindow();

private:
    int touchIdFor(long long fingerId, bool create);
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _sdlStarted = false;
    bool _minimised = false;
    bool _mouseDown = false;
    std::map<long long, int> _fingers;
    std::chrono::steady_clock::time_point _last;
    Size _frameSize;
};

}  // namespace engine
