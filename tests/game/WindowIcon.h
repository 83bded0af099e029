// What an SDL window told the X server about its icon, for the window's suite. Apart from the
// game's headers: Xlib's names (Screen, Window, …) collide with the game's.
#pragma once

#include <utility>

struct SDL_Window;

/// The width and height of the icon in the window's _NET_WM_ICON property; 0 × 0 when it has
/// none or the window is not on X11.
std::pair<long, long> windowIconSize(SDL_Window* window);
