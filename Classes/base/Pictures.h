// Pictures: letting go of a picture the game has stopped showing, at once rather than at the
// next scene change.
//
// DOES: drop a picture's texture (and the centred parts cut from it) from the texture cache and
// from the atlases that packed it, when they alone still hold it.
// DOES NOT: touch a picture some node still shows (it stays cached), or load anything.
#pragma once

#include <string>

struct Pictures {
    /// Drops the picture at path (as given to the sprite), and the centred parts cut from it,
    /// from the texture cache, and from the atlases that packed it, when they alone still hold
    /// it, so that its texture (or its page, once nothing on it is left) is freed now. For
    /// pictures of a state a screen has left (a replaced decoration, the icons of a closed
    /// category): showing one again loads it again.
    static void letGo(const std::string& path);
};
