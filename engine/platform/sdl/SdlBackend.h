// SdlBackend: the window backend on SDL2 with an OpenGL ES 2 context.
//
// DOES: open a resizable window (or full screen) with a GLES 2 context (through GLX where the
// X server offers one, else EGL), the window's title and icon and a visible cursor, reduced to fit the
// screen with its shape kept when asked for more; install the renderer on it; follow every
// change of the window's size (the user's, maximising, a window manager's fullscreen) with
// the screen and the frame; toggle fullscreen on F11 and Alt+Enter; turn the mouse into touch
// id 0 and fingers into further touches (view pixels, origin top-left); Escape and the Android
// back key into the back key (code 6); minimise and restore into the background and
// foreground hooks; the window's focus into the sink's focus calls; the window's close button,
// and its display going away (checked before every event read and swap), into the end of the
// program; pace frames with the real clock; wake for a descriptor of the host's (a caller at
// its door) and bring the window forward when asked.
// A machine without a display gets a message that names --headless instead of a crash.
// DOES NOT: play sound (the audio module opens its own device) or draw (the renderer does).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

struct SDL_Window;

namespace engine {

class DisplayConnection;

/// The desktop window.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    bool open(const BackendConfig& config) override;
    Size getFrameSize() const override;
    void pollEvents(BackendEventSink& sink) override;
    double waitForNextFrame(double interval) override;
    double waitForEvents(double timeout) override;
    void resetClock() override;
    bool isHeadless() const override { return false; }
    /// Shows message in a native message box with title; false when none can be shown (no
    /// SDL, no display).
    static bool showMessage(const char* title, const std::string& message);
    /// The name SDL gives the program's window, sound stream and screensaver inhibition, for
    /// every SDL subsystem started afterwards (the sound device's too); loads SDL.
    static void setApplicationName(const char* name);

    /// The SDL window (null before open).
    SDL_Window* getWindow() const { return _window; }
    /// Switches between the window and covering the whole screen (F11, Alt+Enter); the new
    /// size reaches the frame through the window's resize event.
    void toggleFullscreen();
    /// True while the window covers the screen.
    bool isFullscreen() const;
    /// A wanted window size reduced to fit within bounds (both in points), keeping its
    /// shape; a size that fits is returned as it is.
    static Size fitWithin(const Size& wanted, const Size& bounds);
    /// Makes the context current (the graphics half calls this).
    void makeContextCurrent();
    /// Shows the frame drawn (the graphics half calls this); nothing once the display is gone.
    void swapWindow();
    /// True once the window's display has gone away (logged once): nothing is drawn or read
    /// from it any more, and the program is asked to end.
    bool isDisplayLost();
    /// The loop also wakes when fd can be read, and then calls onReadable (on the loop's
    /// thread, before the window's events); fd stays the caller's. -1 watches nothing.
    void watchDescriptor(int fd, std::function<void()> onReadable);
    /// Brings the window in front of the others with the keyboard focus, restoring it first
    /// when it is minimised.
    void raiseWindow();

private:
    int touchIdFor(long long fingerId, bool create);
    Size windowSizeFor(const Size& wanted) const;
    bool openWindowWithContext(const BackendConfig& config);
    void setIcon(const std::string& pngFile);
    void followWindowSize(BackendEventSink& sink);
    Vec2 windowToPixels(int x, int y) const;
    bool handleWindowKey(int sym, unsigned modifiers, bool pressed);
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _sdlStarted = false;
    bool _minimised = false;
    bool _focused = true;
    bool _displayLost = false;
    std::unique_ptr<DisplayConnection> _display;
    bool _mouseDown = false;
    int _windowedWidth = 0;  // the window's size in points before F11 or Alt+Enter filled the screen
    int _windowedHeight = 0;
    std::map<long long, int> _fingers;
    int _watchedFd = -1;
    std::function<void()> _onWatchedReadable;
    std::chrono::steady_clock::time_point _last;
    Size _frameSize;
};

}  // namespace engine
