#include "engine/platform/sdl/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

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

}  // namespace

DisplayConnection::DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto getInfo = windowInfoFunction();
    if (!window || !getInfo) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (getInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    _fd = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
}

bool DisplayConnection::isLost() const {
    if (_fd < 0) return false;
    // No events asked for: poll reports only a hang-up or an error, and reads nothing that Xlib
    // is waiting for. A peer that closed a TCP connection shows as a read hang-up.
    pollfd watched{_fd, POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0) return false;
    return (watched.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)) != 0;
}

void DisplayConnection::waitUntilReadable(int milliseconds) const {
    if (_fd < 0) return;
    pollfd watched{_fd, POLLIN | POLLRDHUP, 0};
    ::poll(&watched, 1, milliseconds);
}

}  // namespace engine
