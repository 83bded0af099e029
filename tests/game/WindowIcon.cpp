/*
 * Reads the size of the icon a window has published on X11; the result stays {0, 0} in a build
 * without X11, for a null or non-X11 window, and when the property does not yield both values.
 */
#include "game/WindowIcon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef HOTDOG_TEST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

std::pair<long, long> windowIconSize(SDL_Window* window) {
    std::pair<long, long> size{0, 0};
#ifdef HOTDOG_TEST_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return size;
    Display* display = info.info.x11.display;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The property is the width, the height, then the pixels: the first two are enough.
    if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 2) {
        // Xlib hands back 32-bit format items as an array of C long, even where long has 64 bits,
        // so the values must be read as long.
        const long* values = reinterpret_cast<const long*>(data);
        size = {values[0], values[1]};
    }
    if (data) XFree(data);
#endif
    return size;
}
