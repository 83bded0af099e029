// Application: the base of the game's application delegate and the frame loop around it.
//
// DOES: call the delegate's hooks (launch finished, entered background, will enter
// foreground, frame resized); hand the backend's events to the director's dispatcher, the hooks
// and the host's focus listener; run frames until the director ends or the window closes, with
// the backend's clock; on a still screen (the director says when nothing can change before input
// or a timer) run and present no frame and sleep instead.
// DOES NOT: decide what happens on background or foreground (the delegate does: the game stops
// and restarts the frame loop there).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/BackendEventSink.h"

namespace engine {

class Backend;

/// The game's AppDelegate derives from it; one instance at a time.
class Application : public BackendEventSink {
public:
    Application();
    ~Application() override;
    /// The living instance, or null.
    static Application* getInstance();

    /// Called once after start-up: set up the view and run the first scene. Return false to
    /// end the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Called when the app goes to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// Called when the app comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    /// Called after the frame changed size (a resized, maximised or fullscreen window); the
    /// view already has the new frame in pixels. The default keeps the design resolution and
    /// its policy.
    virtual void applicationDidResizeFrame(const Size& pixels) {}

    /// Gives the director's view the backend's frame size and calls
    /// applicationDidFinishLaunching; false when it fails.
    bool launch(Backend& backend);
    /// Runs frames with the backend's clock until the director ends or the window closes.
    /// Returns the exit status (0). Call after launch().
    int run(Backend& backend);
    /// One step of the loop: the backend's events, then one frame of dt seconds.
    void runFrame(Backend& backend, double dt);
    /// True once the window was closed.
    bool isQuitRequested() const { return _quit; }
    /// Called with the window's focus whenever it changes (the host holds the sound while the
    /// player is in another window; the game itself is told nothing). Empty: no one.
    void setFocusListener(std::function<void(bool focused)> listener) { _focusListener = std::move(listener); }

    void onTouch(TouchPhase phase, int id, const Vec2& viewPoint) override;
    void onKey(KeyCode code, bool pressed) override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onFocusChanged(bool focused) override;
    void onQuitRequested() override;
    void onFrameResized(const Size& pixels) override;
    void onExposed() override;

private:
    /// On a still screen: sleeps until input or the next timer (at most a second) with no
    /// frame run or presented, counting the time for the timers; false when a frame is due.
    bool waitWhileStill(Backend& backend);

    bool _quit = false;
    std::function<void(bool)> _focusListener;
};

}  // namespace engine
