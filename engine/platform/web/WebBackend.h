// WebBackend: the browser backend, a WebGL canvas on the page.
//
// DOES: take the page's canvas (id "canvas") with a WebGL 1 context (GLES 2 through Emscripten)
// and install the renderer on it; turn the mouse into touch id 0 and the first finger on the
// screen into touch 1 (canvas pixels, origin top-left; other fingers while it is down are
// ignored, as a small hand's palm or second finger would confuse a drag), every one delivered
// in the order it came, however many come between two frames; Escape and the browser's back
// navigation into the back key (code 6); a hidden page into the background hook and a shown one into the
// foreground hook; keep the canvas filling the window with the shape of the frame at start-up
// (bars at the sides, never cropped: the game lays itself out once, for that shape); measure
// frame times with the page's clock.
// A fixed frame size (the tests') keeps the canvas at exactly that many pixels.
// DOES NOT: run the frame loop (the browser calls the host once per animation frame), play
// sound or draw.
#pragma once

#include <vector>

#include "engine/platform/Backend.h"

namespace engine {

/// The page's canvas as the screen.
class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    /// config.frameSize: the canvas size in pixels at start-up. fixedSize: keep it (tests);
    /// otherwise the canvas follows the window from the next resize on.
    void setFixedSize(bool fixed) { _fixedSize = fixed; }
    bool open(const BackendConfig& config) override;
    Size getFrameSize() const override { return _frameSize; }
    void pollEvents(BackendEventSink& sink) override;
    /// The page's clock: the seconds since the last frame, at most a quarter of a second (after
    /// a stall or a hidden tab); one interval for the first frame.
    double waitForNextFrame(double interval) override;
    /// Returns at once: the browser wakes the page for events.
    double waitForEvents(double) override { return 0.0; }
    void resetClock() override;
    bool isHeadless() const override { return false; }

    /// One input or page event, queued by the browser's callbacks until pollEvents.
    struct Event {
        enum class Kind { Touch, Key, Background, Foreground, Resize } kind;
        int phase = 0;  ///< TouchPhase for Touch; 1 pressed / 0 released for Key
        int id = 0;
        float x = 0.f, y = 0.f;  ///< canvas pixels; the new size for Resize
    };
    /// Adds an event (the browser's callbacks call this).
    void queue(const Event& e) { _events.push_back(e); }
    /// Canvas pixels per CSS pixel of the page's canvas.
    float pixelsPerCssPixel() const;
    /// Fits the canvas into the window keeping the start-up shape; queues a resize when its
    /// pixel size changes.
    void fitCanvasToWindow();
    /// The touch id of a browser finger (mouse is 0), made at create; -1 when unknown.
    int touchIdFor(long fingerId, bool create);
    /// Forgets a lifted finger.
    void releaseFinger(long fingerId);
    /// True while the left mouse button is held on the canvas.
    bool mouseDown = false;

private:
    Size _frameSize;
    float _aspect = 0.f;
    bool _fixedSize = false;
    bool _hidden = false;
    double _last = -1.0;
    std::vector<Event> _events;
    std::vector<std::pair<long, int>> _fingers;
    int _context = 0;
};

}  // namespace engine
