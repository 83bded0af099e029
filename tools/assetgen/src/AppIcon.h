// The program's icon for desktops: the mascot hot dog over a campfire on a night-sky tile.
//
// DOES: draw the icon at the sizes a freedesktop icon theme looks for and write them as
//       DIR/hicolor/NxN/apps/NAME.png (the layout of share/icons/).
// DOES NOT: install anything (CMake's install rules copy the folder) or make game assets.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

// The square sizes in pixels the icon is written at.
const std::vector<int>& appIconSizes();

// The icon's drawing in a kAppIconBox square (the web app's icons draw it too).
constexpr int kAppIconBox = 512;
void drawAppIcon(cairo_t* cr, bool detailed);

// Writes every size of the icon under iconsDir; false (with a message) when a file fails.
bool writeAppIcons(const std::string& iconsDir, const std::string& name);

}  // namespace assetgen
