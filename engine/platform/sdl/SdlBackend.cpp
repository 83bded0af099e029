#include "engine/platform/sdl/SdlBackend.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/BackendEventSink.h"
#include "engine/base/sdl/SdlLibrary.h"
#include "engine/platform/sdl/DisplayConnection.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

// SDL as loaded by the first window; only called once open has found it there.
const SdlLibrary& sdl() { return *SdlLibrary::get(); }

// The GL half: the window's context is made with the window, so creating it only installs the
// renderer on the drawable.
class SdlGraphicsContext : public GraphicsContext {
public:
    // The backend holds this object and lets go of it in its own destructor, so the raw pointer
    // stays valid for as long as it is used.
    explicit SdlGraphicsContext(SdlBackend* backend) : _backend(backend) {}
    ~SdlGraphicsContext() override {
        if (_installed) RenderModule::uninstall();
    }
    bool create(const Size& frameSizeInPixels) override {
        // Framebuffer 0 is the window's own. The result is kept so that the destructor uninstalls
        // only a renderer that this object installed.
        _installed = RenderModule::install(0, frameSizeInPixels);
        return _installed;
    }
    void makeCurrent() override { _backend->makeContextCurrent(); }
    void present() override { _backend->swapWindow(); }

private:
    SdlBackend* _backend;
    bool _installed = false;
};

// Returns false and leaves out unset for a key the game has no code for, so callers must test the
// result before reading out.
bool keyCodeFor(SDL_Keycode key, KeyCode& out) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = KeyCode::BACK; return true;
        case SDLK_BACKSPACE: out = KeyCode::BACKSPACE; return true;
        case SDLK_TAB: out = KeyCode::TAB; return true;
        case SDLK_RETURN: out = KeyCode::RETURN; return true;
        case SDLK_MENU: out = KeyCode::MENU; return true;
        case SDLK_SPACE: out = KeyCode::SPACE; return true;
        case SDLK_LEFT: out = KeyCode::LEFT_ARROW; return true;
        case SDLK_RIGHT: out = KeyCode::RIGHT_ARROW; return true;
        case SDLK_UP: out = KeyCode::UP_ARROW; return true;
        case SDLK_DOWN: out = KeyCode::DOWN_ARROW; return true;
        default: return false;
    }
}

}  // namespace

// SdlGraphicsContext only stores the pointer, so handing out this before construction has finished
// calls nothing on the backend.
SdlBackend::SdlBackend() { setGraphicsContext(std::make_unique<SdlGraphicsContext>(this)); }

SdlBackend::~SdlBackend() {
    if (_displayLost) {
        // The context is still current; every SDL call below would talk to the dead server
        // (and Xlib would end the process from inside it). The process is ending anyway.
        setGraphicsContext(nullptr);
        return;
    }
    // The renderer's textures and programs go while the context still exists.
    if (_glContext) sdl().SDL_GL_MakeCurrent(_window, _glContext);
    setGraphicsContext(nullptr);
    if (_glContext) sdl().SDL_GL_DeleteContext(_glContext);
    if (_window) sdl().SDL_DestroyWindow(_window);
    if (_sdlStarted) sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Needs no window of ours, since the parent is null, so it can report that open failed. The
// library test comes first because sdl() dereferences the pointer; SDL returns 0 on success.
bool SdlBackend::showMessage(const char* title, const std::string& message) {
    return SdlLibrary::get() &&
           sdl().SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, message.c_str(), nullptr) == 0;
}

void SdlBackend::setApplicationName(const char* name) {
    if (SdlLibrary::get()) sdl().SDL_SetHint(SDL_HINT_APP_NAME, name);
}

bool SdlBackend::open(const BackendConfig& config) {
    if (!SdlLibrary::get()) {
        log("window: SDL is not available");
        return false;
    }
    if (config.frameSize.width < 1.f || config.frameSize.height < 1.f) {
        log("window: the frame size %.0fx%.0f is empty", config.frameSize.width, config.frameSize.height);
        return false;
    }
    sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Cannot open a window: %s. Without a display, run with --headless.", sdl().SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is
    // not what the player asked for.
    const char* driver = sdl().SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0) {
        log("Cannot open a window: no display found (video driver %s). Without a display, run with --headless.",
            driver ? driver : "none");
        return false;
    }
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl().SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // On X11, SDL takes GLX's GLES profile where the server offers it and EGL otherwise. GLX
    // hands a software-rendered frame to the server through shared memory, where EGL's X11
    // platform writes every frame's pixels into the socket (a fifth of a core at 60 frames a
    // second for the server alone); so EGL is only the second choice.
    if (!openWindowWithContext(config)) {
        logDetail("window: no GLES 2 context through GLX (%s); trying EGL", sdl().SDL_GetError());
        sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (!openWindowWithContext(config)) return false;
    }
    _display = std::make_unique<DisplayConnection>(_window);
    if (!config.iconFile.empty()) setIcon(config.iconFile);
    sdl().SDL_ShowCursor(SDL_ENABLE);
    sdl().SDL_GL_MakeCurrent(_window, _glContext);
    sdl().SDL_GL_SetSwapInterval(1);
    int w = 0, h = 0;
    sdl().SDL_GL_GetDrawableSize(_window, &w, &h);
    _frameSize = Size(static_cast<float>(w), static_cast<float>(h));
    _open = true;
    resetClock();
    return createGraphicsContext();
}

bool SdlBackend::openWindowWithContext(const BackendConfig& config) {
    if (_window) sdl().SDL_DestroyWindow(_window);  // also lets its GL library go
    _window = nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Size size = windowSizeFor(config.frameSize);
    _window = sdl().SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!_window) {
        log("Cannot open a window: %s. Without a display, run with --headless.", sdl().SDL_GetError());
        return false;
    }
    _glContext = sdl().SDL_GL_CreateContext(_window);
    if (!_glContext) {
        log("Cannot create an OpenGL ES 2 context for the window: %s. Try --headless.", sdl().SDL_GetError());
        return false;
    }
    return true;
}

Size SdlBackend::getFrameSize() const { return _frameSize; }

// Only ever shrinks, using the tighter of the two ratios for both sides. For 1000x800 within
// 500x500 the ratios are 0.5 and 0.625, so 0.5 wins and the result is 500x400. Empty bounds count
// as unknown and leave the size alone.
Size SdlBackend::fitWithin(const Size& wanted, const Size& bounds) {
    if (bounds.width <= 0.f || bounds.height <= 0.f) return wanted;
    if (wanted.width <= bounds.width && wanted.height <= bounds.height) return wanted;
    const float scale = std::min(bounds.width / wanted.width, bounds.height / wanted.height);
    // Whole points, never above the bounds, never empty.
    return Size(std::max(1.f, std::floor(wanted.width * scale)), std::max(1.f, std::floor(wanted.height * scale)));
}

Size SdlBackend::windowSizeFor(const Size& wanted) const {
    SDL_Rect usable{};
    if (sdl().SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;  // no bounds known: as asked
    const Size fitted = fitWithin(wanted, Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    if (!(fitted == wanted)) {
        logDetail("window: %.0fx%.0f does not fit on the screen (%dx%d free); opening %.0fx%.0f", wanted.width,
            wanted.height, usable.w, usable.h, fitted.width, fitted.height);
    }
    return fitted;
}

// The surface borrows the image's pixels and does not copy them, so image must outlive it. A row
// is width * 4 bytes, 256 for an icon 64 pixels wide.
void SdlBackend::setIcon(const std::string& pngFile) {
    Image image;
    if (!image.initWithImageFile(pngFile)) {
        log("window: the icon %s cannot be read; the window has none", pngFile.c_str());
        return;
    }
    // Image holds straight-alpha RGBA bytes in this order, whatever the machine's byte order.
    SDL_Surface* surface = sdl().SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.getData()), image.getWidth(), image.getHeight(), 32, image.getWidth() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("window: the icon cannot be used (%s)", sdl().SDL_GetError());
        return;
    }
    sdl().SDL_SetWindowIcon(_window, surface);  // SDL copies the pixels
    sdl().SDL_FreeSurface(surface);
}

// Asks SDL each time and keeps no flag of its own. SDL_WINDOW_FULLSCREEN is one of the bits of
// SDL_WINDOW_FULLSCREEN_DESKTOP, so the test covers both modes.
bool SdlBackend::isFullscreen() const {
    return _window && (sdl().SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Leaves _frameSize alone; the new size arrives through followWindowSize. A window opened in
// fullscreen has no saved size yet (0x0), so leaving it for the first time keeps the size SDL
// gives.
void SdlBackend::toggleFullscreen() {
    if (!_window) return;
    const bool leaving = isFullscreen();
    // Must be read before the switch, since afterwards the window reports the size of the screen.
    if (!leaving) sdl().SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    // Desktop fullscreen keeps the screen's mode: no flicker, and the frame is the screen.
    if (sdl().SDL_SetWindowFullscreen(_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("window: cannot switch fullscreen (%s)", sdl().SDL_GetError());
        return;
    }
    // Not every window manager (nor a display without one) gives the window its size back.
    if (leaving && _windowedWidth > 0 && _windowedHeight > 0)
        sdl().SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
}

// Measures the drawable itself, because the sizes in window events are in points and the frame is
// in pixels.
void SdlBackend::followWindowSize(BackendEventSink& sink) {
    int w = 0, h = 0;
    sdl().SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0) return;  // a window shrunk to nothing keeps its last frame
    const Size pixels(static_cast<float>(w), static_cast<float>(h));
    // Size events that leave the pixel count unchanged stop here, so the renderer and the game
    // hear only of real changes.
    if (pixels == _frameSize) return;
    // The new size is stored and the screen resized before the sink is told, so a handler that
    // calls getFrameSize gets the new value.
    _frameSize = pixels;
    RenderModule::resizeScreen(0, _frameSize);
    sink.onFrameResized(_frameSize);
}

// Scales each axis by frame pixels per window point: with 800 points across a 1600-pixel frame, x
// = 100 becomes 200. An unknown or zero window size gives a scale of 1.
Vec2 SdlBackend::windowToPixels(int x, int y) const {
    // Mouse positions come in window points; the view works in drawable pixels.
    int winW = 0, winH = 0;
    if (_window) sdl().SDL_GetWindowSize(_window, &winW, &winH);
    const float sx = winW > 0 ? _frameSize.width / static_cast<float>(winW) : 1.f;
    const float sy = winH > 0 ? _frameSize.height / static_cast<float>(winH) : 1.f;
    return Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

// The switch happens on the press; the release is swallowed too, but does not toggle back.
// KMOD_ALT matches either Alt key.
bool SdlBackend::handleWindowKey(int sym, unsigned modifiers, bool pressed) {
    const bool toggles = sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (modifiers & KMOD_ALT));
    if (!toggles) return false;
    if (pressed) toggleFullscreen();
    return true;  // the game never sees the keys that belong to the window
}

void SdlBackend::makeContextCurrent() {
    if (_window && _glContext) sdl().SDL_GL_MakeCurrent(_window, _glContext);
}

void SdlBackend::swapWindow() {
    if (_window && !isDisplayLost()) sdl().SDL_GL_SwapWindow(_window);
}

bool SdlBackend::isDisplayLost() {
    if (!_displayLost && _display && _display->isLost()) {
        _displayLost = true;
        log("window: the display went away; the game ends");
    }
    return _displayLost;
}

// Looks up the touch id of an SDL finger, or assigns one when create is set; -1 means the finger
// is not known. If fingers hold 1 and 2 and the first lifts, the next finger down gets 1 again.
int SdlBackend::touchIdFor(long long fingerId, bool create) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // Id 0 is the mouse; fingers take the smallest free id above it.
    int id = 1;
    // Ends after at most one try more than there are fingers down, since each finger holds a
    // single id.
    while (true) {
        bool taken = false;
        for (auto& [f, used] : _fingers) taken = taken || used == id;
        if (!taken) break;
        ++id;
    }
    _fingers[fingerId] = id;
    return id;
}

namespace {

bool canRead(int fd) {
    if (fd < 0) return false;
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}

}  // namespace

void SdlBackend::watchDescriptor(int fd, std::function<void()> onReadable) {
    _watchedFd = fd;
    _onWatchedReadable = std::move(onReadable);
}

void SdlBackend::raiseWindow() {
    if (!_window || isDisplayLost()) return;
    const bool minimised = (sdl().SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
    if (minimised) sdl().SDL_RestoreWindow(_window);
    sdl().SDL_RaiseWindow(_window);
    // A window manager may keep the focus with the window the player used last (a raise asked
    // by a program is not a click); a shown window can take the focus itself. A window being
    // restored is not shown yet: the window manager gives it the focus as it maps it.
    if (!minimised) sdl().SDL_SetWindowInputFocus(_window);
}

void SdlBackend::pollEvents(BackendEventSink& sink) {
    if (isDisplayLost()) {
        sink.onQuitRequested();
        return;
    }
    if (_onWatchedReadable && canRead(_watchedFd)) _onWatchedReadable();
    SDL_Event e;
    while (sdl().SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: sink.onQuitRequested(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimised) {
                    _minimised = true;
                    sink.onEnterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           _minimised) {
                    _minimised = false;
                    sink.onEnterForeground();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _focused) {
                    _focused = false;
                    sink.onFocusChanged(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !_focused) {
                    _focused = true;
                    sink.onFocusChanged(true);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    followWindowSize(sink);
                    sink.onExposed();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    sink.onExposed();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    sink.onQuitRequested();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                    _mouseDown = true;
                    sink.onTouch(TouchPhase::BEGAN, 0, windowToPixels(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && _mouseDown) {
                    sink.onTouch(TouchPhase::MOVED, 0, windowToPixels(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    sink.onTouch(TouchPhase::ENDED, 0, windowToPixels(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window.
                Vec2 p(e.tfinger.x * _frameSize.width, e.tfinger.y * _frameSize.height);
                long long finger = static_cast<long long>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    sink.onTouch(TouchPhase::BEGAN, touchIdFor(finger, true), p);
                } else {
                    int id = touchIdFor(finger, false);
                    if (id < 0) break;  // a finger that went down before we listened
                    if (e.type == SDL_FINGERMOTION) {
                        sink.onTouch(TouchPhase::MOVED, id, p);
                    } else {
                        sink.onTouch(TouchPhase::ENDED, id, p);
                        _fingers.erase(finger);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                if (handleWindowKey(e.key.keysym.sym, e.key.keysym.mod, e.type == SDL_KEYDOWN)) break;
                KeyCode code;
                if (keyCodeFor(e.key.keysym.sym, code)) sink.onKey(code, e.type == SDL_KEYDOWN);
                break;
            }
            default: break;
        }
    }
}

// Sleeps until interval has passed since the previous frame, then returns the time that really
// passed. At 1/60 s, a frame that worked for 5 ms sleeps about 11.7 ms; one that took 30 ms does
// not sleep and returns 0.03; a stall of 2 s returns the interval.
double SdlBackend::waitForNextFrame(double interval) {
    using clock = std::chrono::steady_clock;
    auto due = _last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
    auto now = clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = clock::now();
    }
    double dt = std::chrono::duration<double>(now - _last).count();
    // Counts from the actual time and not from due, so a late frame is not made up for by a run of
    // shorter ones.
    _last = now;
    // After a long stall (debugger, suspended laptop) do not jump the game ahead by seconds.
    return dt > 0.25 ? interval : dt;
}

double SdlBackend::waitForEvents(double timeout) {
    const auto before = std::chrono::steady_clock::now();
    const int milliseconds = static_cast<int>(timeout * 1000.0);
    if (_display && _display->isWatched()) {
        // SDL would read the X connection as soon as it stirs, and a closed one ends the
        // process inside Xlib: take in what Xlib and SDL hold already, then wait on the socket
        // here, so that the next pollEvents sees a loss before SDL reads.
        if (!isDisplayLost()) {
            sdl().SDL_PumpEvents();
            if (!sdl().SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
                _display->waitUntilReadable(milliseconds, _watchedFd);
        }
    } else if (_watchedFd >= 0) {
        // SDL cannot wait on a descriptor of ours: wait in short slices, looking between them.
        constexpr int kSlice = 50;
        for (int waited = 0; waited < milliseconds && !canRead(_watchedFd); waited += kSlice)
            if (sdl().SDL_WaitEventTimeout(nullptr, std::min(kSlice, milliseconds - waited))) break;
    } else {
        sdl().SDL_WaitEventTimeout(nullptr, milliseconds);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

// The next waitForNextFrame measures from this moment, which keeps the time before it out of the
// game's step.
void SdlBackend::resetClock() { _last = std::chrono::steady_clock::now(); }

}  // namespace engine
