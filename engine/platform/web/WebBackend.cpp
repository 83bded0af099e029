#include "engine/platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/BackendEventSink.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// The most game time one frame counts.
constexpr double kLongestFrameSeconds = 0.25;
// Lets engine_web_back_navigation find the backend, as its call from the page carries no user
// data. The backend constructed last is the one it reaches.
WebBackend* g_backend = nullptr;

// The GL half: the WebGL context is made with the backend, so creating it only installs the
// renderer on the canvas's own framebuffer.
class WebGraphicsContext : public GraphicsContext {
public:
    // Takes the address of the backend's handle and not its value, because this object is made
    // before open creates the context.
    explicit WebGraphicsContext(int* context) : _context(context) {}
    ~WebGraphicsContext() override {
        if (_installed) RenderModule::uninstall();
    }
    bool create(const Size& frameSizeInPixels) override {
        _installed = RenderModule::install(0, frameSizeInPixels);
        return _installed;
    }
    void makeCurrent() override {
        if (*_context > 0) emscripten_webgl_make_context_current(*_context);
    }
    // The browser shows the canvas when the frame's task returns.
    void present() override {}

private:
    int* _context;
    bool _installed = false;
};

// The phase is stored as an int because key events use the same field for pressed (1) and released
// (0); pollEvents casts it back.
WebBackend::Event touchEvent(TouchPhase phase, int id, float x, float y) {
    WebBackend::Event e{WebBackend::Event::Kind::Touch};
    e.phase = static_cast<int>(phase);
    e.id = id;
    e.x = x;
    e.y = y;
    return e;
}

// The canvas's top-left corner in the page's CSS pixels (the button's release is heard on the
// whole document, so its coordinates are turned into the canvas's here).
EM_JS(double, engine_web_canvas_left, (), { return document.getElementById("canvas").getBoundingClientRect().left; });
// Both corners are measured from the viewport, as clientX and clientY are, so the difference taken
// in onMouse also holds on a scrolled page.
EM_JS(double, engine_web_canvas_top, (), { return document.getElementById("canvas").getBoundingClientRect().top; });

// Turns the left button into touch 0, in canvas pixels: with the canvas's left edge at 100,
// clientX 150 and 2 pixels per CSS pixel, x is 100. Returning EM_TRUE keeps the browser from its
// default action.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    float k = backend->pixelsPerCssPixel();
    float x = static_cast<float>(m->clientX - engine_web_canvas_left()) * k;
    float y = static_cast<float>(m->clientY - engine_web_canvas_top()) * k;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && m->button == 0 && !backend->mouseDown) {
        backend->mouseDown = true;
        backend->queue(touchEvent(TouchPhase::BEGAN, 0, x, y));
        return EM_TRUE;
    }
    // With no drag under way, hovering and the other buttons are left to the page.
    if (!backend->mouseDown) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        backend->queue(touchEvent(TouchPhase::MOVED, 0, x, y));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && m->button == 0) {
        backend->mouseDown = false;
        backend->queue(touchEvent(TouchPhase::ENDED, 0, x, y));
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* t, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    float k = backend->pixelsPerCssPixel();
    for (int i = 0; i < t->numTouches; ++i) {
        const EmscriptenTouchPoint& p = t->touches[i];
        if (!p.isChanged) continue;
        float x = static_cast<float>(p.targetX) * k, y = static_cast<float>(p.targetY) * k;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            int id = backend->touchIdFor(p.identifier, true);
            if (id >= 0) backend->queue(touchEvent(TouchPhase::BEGAN, id, x, y));
            continue;
        }
        int id = backend->touchIdFor(p.identifier, false);
        if (id < 0) continue;  // a finger that went down before we listened
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            backend->queue(touchEvent(TouchPhase::MOVED, id, x, y));
        } else {
            TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::ENDED : TouchPhase::CANCELLED;
            backend->queue(touchEvent(phase, id, x, y));
            backend->releaseFinger(p.identifier);
        }
    }
    return EM_TRUE;  // no emulated mouse events after the touches
}

// Takes only Escape and ignores its repeats; every other key returns EM_FALSE, so the browser's
// shortcuts keep working.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void* data) {
    if (std::strcmp(k->key, "Escape") != 0 || k->repeat) return EM_FALSE;
    WebBackend::Event e{WebBackend::Event::Kind::Key};
    e.phase = type == EMSCRIPTEN_EVENT_KEYDOWN ? 1 : 0;
    static_cast<WebBackend*>(data)->queue(e);
    return EM_TRUE;
}

// Queues every change as it comes; pollEvents drops those that do not alter the hidden state.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* v, void* data) {
    WebBackend::Event e{v->hidden ? WebBackend::Event::Kind::Background : WebBackend::Event::Kind::Foreground};
    static_cast<WebBackend*>(data)->queue(e);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebBackend*>(data)->fitCanvasToWindow();
    return EM_FALSE;
}

// The browser's back navigation stays on the page: a history entry of our own is put on top,
// and every time the user goes back past it the game hears the back key and the entry returns.
EM_JS(void, engine_web_trap_back_navigation, (), {
    history.pushState({engineBackTrap: 1}, "");
    window.addEventListener("popstate", function() {
        // pushState does not itself fire popstate, so putting the entry back inside the handler
        // cannot loop.
        history.pushState({engineBackTrap: 1}, "");
        Module["_engine_web_back_navigation"]();
    });
});

EM_JS(double, engine_web_window_width, (), { return window.innerWidth; });
EM_JS(double, engine_web_window_height, (), { return window.innerHeight; });

}  // namespace

WebBackend::WebBackend() {
    g_backend = this;
    setGraphicsContext(std::make_unique<WebGraphicsContext>(&_context));
}

WebBackend::~WebBackend() {
    setGraphicsContext(nullptr);  // textures and programs go while the context lives
    if (_context > 0) emscripten_webgl_destroy_context(_context);
    // A newer backend may have taken the pointer over, so it is cleared only while it still names
    // this one.
    if (g_backend == this) g_backend = nullptr;
}

bool WebBackend::open(const BackendConfig& config) {
    if (config.frameSize.width < 1.f || config.frameSize.height < 1.f) {
        log("web: the frame size %.0fx%.0f is empty", config.frameSize.width, config.frameSize.height);
        return false;
    }
    _frameSize = config.frameSize;
    // Taken once from the size asked for and not from later frames, so rounding in
    // fitCanvasToWindow cannot slowly bend the shape.
    _aspect = _frameSize.width / _frameSize.height;
    // Sets the number of pixels in the canvas; the size at which the page shows it is a separate
    // CSS size.
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(_frameSize.width), static_cast<int>(_frameSize.height));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Like the desktop's screen: opaque, no depth, no multisampling.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // WebGL 1 is the browser's counterpart of OpenGL ES 2.
    attributes.majorVersion = 1;
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (_context <= 0) {
        log("web: this browser gives no WebGL context (error %d)", _context);
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    // Shows one canvas pixel per device pixel: at a ratio of 2, a frame 1280 wide takes 640 CSS
    // pixels. With _fixedSize the page's own CSS size stands, and the resize callback below is not
    // registered either.
    if (!_fixedSize) {
        double css = emscripten_get_device_pixel_ratio();
        emscripten_set_element_css_size(kCanvas, _frameSize.width / css, _frameSize.height / css);
    }
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    // Listens on the whole document, since a button released outside the canvas would otherwise
    // leave mouseDown set and the touch open.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    // Keys are heard on the document because a canvas receives them only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    if (!_fixedSize) emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    engine_web_trap_back_navigation();
    _open = true;
    return createGraphicsContext();
}

// A 1600-pixel frame shown 800 CSS pixels wide gives 2. The width alone decides, and callers use
// the factor for both axes. If the size cannot be read or is zero, the factor is 1.
float WebBackend::pixelsPerCssPixel() const {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW <= 0) return 1.f;
    return _frameSize.width / static_cast<float>(cssW);
}

// Finds the largest box of the frame's shape that fits in the browser window. For a 1000x500
// window and an aspect of 1.5, the full width would need a height of 667, so the height rules and
// gives 750x500; at a device ratio of 2 the canvas gets 1500x1000 pixels.
void WebBackend::fitCanvasToWindow() {
    double winW = engine_web_window_width(), winH = engine_web_window_height();
    if (winW < 1 || winH < 1 || _aspect <= 0.f) return;
    double cssW = winW, cssH = winW / _aspect;
    if (cssH > winH) {
        cssH = winH;
        cssW = winH * _aspect;
    }
    double ratio = emscripten_get_device_pixel_ratio();
    int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Set before the early return, because browser zoom can change the CSS size while the pixel
    // count stays the same.
    emscripten_set_element_css_size(kCanvas, cssW, cssH);
    if (w == static_cast<int>(_frameSize.width) && h == static_cast<int>(_frameSize.height)) return;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    // The new size travels in x and y, and pollEvents applies it between frames.
    Event e{Event::Kind::Resize};
    e.x = static_cast<float>(w);
    e.y = static_cast<float>(h);
    queue(e);
}

int WebBackend::touchIdFor(long fingerId, bool create) {
    for (auto& [finger, id] : _fingers)
        if (finger == fingerId) return id;
    if (!create || !_fingers.empty()) return -1;  // the first finger only
    _fingers.emplace_back(fingerId, 1);  // 0 is the mouse
    return 1;
}

void WebBackend::releaseFinger(long fingerId) {
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(), [fingerId](const auto& f) { return f.first == fingerId; }),
                   _fingers.end());
}

void WebBackend::pollEvents(BackendEventSink& sink) {
    std::vector<Event> events;
    // The swap also means that the loop walks a list nobody else changes; events queued meanwhile
    // wait for the next call.
    events.swap(_events);  // a callback may queue more while we deliver
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Touch: sink.onTouch(static_cast<TouchPhase>(e.phase), e.id, Vec2(e.x, e.y)); break;
            // Back is the only key ever queued, by Escape and by the back navigation, so the event
            // carries no key code.
            case Event::Kind::Key: sink.onKey(KeyCode::BACK, e.phase != 0); break;
            case Event::Kind::Background:
                // _hidden starts a pair only once: a second Background, or a Foreground without
                // one before it, calls nothing.
                if (!_hidden) sink.onEnterBackground();
                _hidden = true;
                break;
            case Event::Kind::Foreground:
                if (_hidden) sink.onEnterForeground();
                _hidden = false;
                break;
            case Event::Kind::Resize:
                // The size and the screen change before the sink hears of it, so its handler
                // already sees the new frame.
                _frameSize = Size(e.x, e.y);
                RenderModule::resizeScreen(0, _frameSize);
                sink.onFrameResized(_frameSize);
                break;
        }
    }
}

double WebBackend::waitForNextFrame(double interval) {
    double now = emscripten_get_now() / 1000.0;
    double dt = _last < 0.0 ? interval : now - _last;
    _last = now;
    // A hidden tab or a stall must not jump the game ahead by seconds; a slow device's long
    // frames count whole up to that, so that its game keeps the clock's pace (counted as one
    // interval, a phone's 300 ms frames ran the game 18 times slower than its clock).
    if (dt <= 0.0) return interval;
    return std::min(dt, kLongestFrameSeconds);
}

// A negative value means that no frame has been timed, so the next step is exactly one interval.
void WebBackend::resetClock() { _last = -1.0; }

}  // namespace engine

// The back navigation trap's way in (see engine_web_trap_back_navigation).
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_back_navigation() {
    // The page's listener outlives the backend, so a navigation can still arrive when there is
    // none.
    if (!engine::g_backend) return;
    engine::WebBackend::Event e{engine::WebBackend::Event::Kind::Key};
    // The browser reports a single navigation and no key travel, so a press and a release are
    // queued together.
    e.phase = 1;
    engine::g_backend->queue(e);
    e.phase = 0;
    engine::g_backend->queue(e);
}
