#include "game/WindowFocus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef HOTDOG_TEST_X11
#include <X11/Xlib.h>
#endif

#ifdef HOTDOG_TEST_X11
namespace {

int g_errors = 0;
// A focus request on a window the server has not yet shown is an error, not a reason to end.
int countError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

Display* display(void* d) { return static_cast<Display*>(d); }

}  // namespace
#endif

OtherWindow::OtherWindow(SDL_Window* window) {
#ifdef HOTDOG_TEST_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* d = info.info.x11.display;
    _display = d;
    _game = info.info.x11.window;
    _window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(d, _window);
    // A window manager maps it in its own time; focus can only go to a window that shows.
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes;
        XSync(d, False);
        if (XGetWindowAttributes(d, _window, &attributes) && attributes.map_state == IsViewable) break;
        SDL_Delay(10);
    }
#else
    (void)window;
#endif
}

OtherWindow::~OtherWindow() {
#ifdef HOTDOG_TEST_X11
    if (_window) {
        XDestroyWindow(display(_display), _window);
        XSync(display(_display), False);
    }
#endif
}

bool OtherWindow::takeFocus() { return focus(_window); }

bool OtherWindow::giveFocusBack() { return focus(_game); }

bool OtherWindow::focus(unsigned long window) {
#ifdef HOTDOG_TEST_X11
    if (!_window) return false;
    Display* d = display(_display);
    g_errors = 0;
    XErrorHandler previous = XSetErrorHandler(countError);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    XSetErrorHandler(previous);
    return g_errors == 0;
#else
    (void)window;
    return false;
#endif
}
