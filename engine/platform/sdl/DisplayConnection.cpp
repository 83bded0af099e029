#include "engine/platform/sdl/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <atomic>

#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

// SDL is loaded by the window already; this only finds the one function the window backend's
// table leaves out (its header brings in Xlib's names, which the backend keeps away from).
decltype(&SDL_GetWindowWMInfo) windowInfoFunction() {
    static decltype(&SDL_GetWindowWMInfo) fn = [] {
        decltype(&SDL_GetWindowWMInfo) found = nullptr;
        SharedLibrary loader("SDL");
        if (loader.open("libSDL2-2.0.so.0")) loader.find(found, "SDL_GetWindowWMInfo");
        return found;
    }();
    return fn;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Set by Xlib's handlers when a call of SDL's or the GL driver's finds the connection dead.
std::atomic<bool> g_ioError{false};

int rememberIoError(Display*) {
    g_ioError = true;
    return 0;
}

void goOnAfterIoError(Display*, void*) { g_ioError = true; }

// Xlib's default on a dead connection is to print a line and exit() from inside the call that
// found it, whatever the program was doing (the settings unsaved). Where Xlib lets a program go
// on instead (XSetIOErrorExitHandler, libX11 1.7 and later), the call returns and the next
// look at the connection ends the game in order. Xlib is SDL's, already loaded.
void keepGoingOnIoErrors(Display* display) {
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);
    SetHandler setHandler = nullptr;
    SetExitHandler setExitHandler = nullptr;
    SharedLibrary loader("Xlib");
    if (!loader.open("libX11.so.6")) return;
    loader.find(setHandler, "XSetIOErrorHandler");
    loader.find(setExitHandler, "XSetIOErrorExitHandler");
    if (!setHandler || !setExitHandler) return;  // an older Xlib: it exits as it always did
    setHandler(rememberIoError);
    setExitHandler(display, goOnAfterIoError, nullptr);
}
#endif

}  // namespace

DisplayConnection::DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto getInfo = windowInfoFunction();
    if (!window || !getInfo) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (getInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    _fd = ConnectionNumber(info.info.x11.display);
    keepGoingOnIoErrors(info.info.x11.display);
#else
    (void)window;
#endif
}

bool DisplayConnection::isLost() const {
    if (_fd < 0) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (g_ioError) return true;
#endif
    // No events asked for: poll reports only a hang-up or an error, and reads nothing that Xlib
    // is waiting for. A peer that closed a TCP connection shows as a read hang-up.
    pollfd watched{_fd, POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0) return false;
    return (watched.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)) != 0;
}

void DisplayConnection::waitUntilReadable(int milliseconds, int also) const {
    if (_fd < 0) return;
    pollfd watched[2] = {{_fd, POLLIN | POLLRDHUP, 0}, {also, POLLIN, 0}};
    ::poll(watched, also >= 0 ? 2 : 1, milliseconds);
}

}  // namespace engine
