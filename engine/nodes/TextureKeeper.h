// TextureKeeper: what a node offers that holds textures for its work beyond the picture it
// draws: a render target it draws into, a capture kept for saving, a brush and the picture it
// paints from.
//
// DOES: name those textures, so that a memory report can tell the pictures a screen keeps on
// purpose from pictures nothing needs any more.
// DOES NOT: hold, load or release anything itself.
#pragma once

#include <vector>

namespace engine {

class Texture2D;

/// Implemented by nodes that keep textures they do not show as their own picture.
class TextureKeeper {
public:
    virtual ~TextureKeeper() = default;
    /// The textures this node keeps for its work now (not retained for the caller; null-free).
    virtual std::vector<Texture2D*> texturesKeptForWork() const = 0;
};

}  // namespace engine
