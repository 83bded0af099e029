// Mock-ups of the game's screens made from the generated pictures, placed as the screens place
// them, so a picture can be judged where it is shown (assetgen --mockup NAME OUT.png WxH).
#pragma once

#include "Registry.h"

#include <string>

namespace assetgen {

// Writes the mock-up of screen `name` (home, loading, chooser, grill, cooking, decorate, dish, result,
// gallery, dialog) at w × h to `out`. Returns false for an unknown name or a failed write.
bool writeMockup(const Registry& reg, const std::string& name, int w, int h, const std::string& out);

}  // namespace assetgen
