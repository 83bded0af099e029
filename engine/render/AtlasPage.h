// AtlasPage: one texture page of an atlas, and the room left on it.
//
// DOES: find room for a picture along the skyline of what the page holds (the lowest place, then
// the leftmost, where it rests on the pictures above it); start as large as the first picture
// and grow when there is no room, keeping what it holds at its place: wider first, doubling up
// to 1024 texels a point of density, then downwards by an eighth at least, up to a limit; write a picture into its room with one
// texel of its own edge repeated around it, so that filtering at the picture's edge reads what a
// texture of its own gives there (clamped to the edge) and never a neighbour's texels.
// DOES NOT: free room (a page goes whole, once nothing on it is shown; TextureAtlas), decode, or
// know paths.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

/// A page of pictures packed side by side; owned by its atlas.
class AtlasPage {
public:
    /// A rectangle of texels, left, top, width and height: a part of a picture, or where it went.
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// An empty page of pictures of contentScale texels per point that never grows past
    /// maxSide texels a side (its texture is made with the first picture).
    AtlasPage(float contentScale, int maxSide);

    /// Writes the part of image (straight-alpha RGBA8) that part marks into room found for it,
    /// growing the page when needed; false when it does not fit even at the largest size, or GL
    /// fails. A GL failure may come after the page has grown (and a failed write leaves its
    /// room taken); the pictures already on the page stay where they were either way.
    bool place(const Image& image, const Place& part, Place& where);
    /// The page's texture (null before the first picture); the object stays as the page grows.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Texels per design point of every picture on the page.
    float getContentScale() const { return _contentScale; }
    /// Width and height of the page now, in texels (0 before the first picture).
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

private:
    /// A stretch of the page's width and how far down it is filled there.
    struct Segment {
        int x = 0, y = 0, width = 0;
    };
    /// Where a w-wide block would rest starting at segment first (its top); false when it
    /// would leave the page's width.
    bool lowestTop(std::size_t first, int w, int& top) const;
    /// The best place for a w × h block (padding included) whose bottom stays within limit.
    bool findRoom(int w, int h, int limit, int& x, int& y) const;
    /// Marks the block at x, y as filled.
    void take(int x, int y, int w, int h);
    /// Makes or grows the texture to width × height; false when GL cannot.
    bool resize(int width, int height);

    RefPtr<Texture2D> _texture;
    std::vector<Segment> _skyline;  // left to right, covering the width
    float _contentScale;
    int _maxSide;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
