// The X keyboard focus moved off an SDL window and back, as a player does by clicking another
// window, for the window's suite. Apart from the game's headers: Xlib's names (Screen,
// Window, …) collide with the game's.
#pragma once

struct SDL_Window;

/// A small window of the test's own on the game window's X display, to take the focus.
class OtherWindow {
public:
    /// Opens and shows it beside window; isOpen() is false when the window is not on X11.
    explicit OtherWindow(SDL_Window* window);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    bool isOpen() const { return _window != 0; }
    /// Gives the keyboard focus to this window; false when the server refused.
    bool takeFocus();
    /// Gives the keyboard focus back to the game's window; false when the server refused.
    bool giveFocusBack();

private:
    bool focus(unsigned long window);

    void* _display = nullptr;
    unsigned long _game = 0;
    unsigned long _window = 0;
};
