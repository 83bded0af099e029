// DisplayConnection: whether the X server a window is shown on is still there.
//
// DOES: find the socket of a window's X connection (through SDL's window information) and tell,
// without reading from it, when the server has closed it (killed, the session ended, an ssh
// tunnel gone); have Xlib let a call that finds the connection dead return (where libX11 can)
// instead of ending the process from inside it with nothing saved. The window backend asks
// before it lets SDL or the GL driver near the connection: Mesa's software swap would spin for
// tens of seconds pushing a frame into a dead one.
// DOES NOT: read or write the connection, reconnect, or watch a Wayland display (SDL ends a
// Wayland run itself with a quit event when its compositor goes).
#pragma once

struct SDL_Window;

namespace engine {

/// The X connection of one window.
class DisplayConnection {
public:
    /// For window; watches nothing when the window is not on X11.
    explicit DisplayConnection(SDL_Window* window);
    /// True once the X server has closed the connection.
    bool isLost() const;
    /// Waits until the server has sent something (or closed the connection), or until also
    /// (a descriptor of the caller's; -1 none) can be read, at most milliseconds; reads nothing.
    void waitUntilReadable(int milliseconds, int also = -1) const;
    /// True when there is an X connection to watch.
    bool isWatched() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace engine
