// The browser game's own pictures: the web app's icons and the turn-the-device picture.
//
// DOES: write into a folder the app icon at 192 and 512 pixels, a maskable 512 one (the tile's
//       colours to every edge, the drawing inside the round safe zone a launcher may cut to),
//       a 32-pixel favicon, and turn.png: a tablet held upright, an arrow turning it, the same
//       tablet lying on its side with the hot dog on its screen (no words: the child may not
//       read yet), and screenshot-narrow.png, the page held upright as the web app's narrow
//       screenshot (the wide one is the game's home, shot by the browser build).
// DOES NOT: make game assets or install anything (the browser build copies the folder).
#pragma once

#include <string>

namespace assetgen {

// Writes the pictures into dir; false (with a message) when a file fails.
bool writeWebIcons(const std::string& dir);

}  // namespace assetgen
