// Texture2D: one GL texture holding a picture, with its size.
//
// DOES: upload an Image (premultiplying its straight alpha, see BlendFunc.h; in place when the
// caller gives the image up, so that a picture is not copied whole to be uploaded); hold a page
// that pictures are written into piece by piece and that grows keeping what it holds (atlas
// pages, see TextureAtlas); know
// whether the picture is opaque (every alpha 255, found while premultiplying; the renderer
// draws opaque pictures without blending and skips what they cover), create empty RGBA8
// textures for render targets, switch between linear and nearest filtering; know its density
// (texels per design point), so a 3x picture is as large in points as its 1x copy; count the
// bytes that all live textures hold (4 a texel) and list those textures, so that screens and
// benchmarks can see what a screen costs in texture memory and what makes it up.
// DOES NOT: decode files (Image), cache by path (TextureCache) or draw (Sprite, Renderer).
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

/// A GL texture; the GL name is deleted with the object (a GL context must be current then).
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    /// Uploads the image's pixels (rows top-down, so texture coordinate (0, 0) is the picture's
    /// top-left corner). False for an empty image.
    bool initWithImage(const Image* image);
    /// Uploads the image's pixels like initWithImage, premultiplying them inside the image,
    /// which therefore holds premultiplied colour afterwards (for callers that drop the image).
    bool initWithImageInPlace(Image* image);
    /// Uploads width × height straight-alpha RGBA8 pixels, rows top-down.
    bool initWithData(const uint8_t* rgba, int width, int height);
    /// An uninitialised RGBA8 texture of width × height pixels whose rows run bottom-up, as GL
    /// draws them (render targets).
    bool initEmpty(int width, int height);
    /// An uninitialised RGBA8 page of width × height pixels, rows top-down like a picture's,
    /// not opaque, to be filled by writeRegion.
    bool initPage(int width, int height);
    /// Writes width × height premultiplied RGBA8 pixels (rows top-down) at x, y (pixels from the
    /// top left); false (an assertion) when the rectangle leaves the texture.
    bool writeRegion(int x, int y, int width, int height, const uint8_t* premultipliedRgba);
    /// Makes the texture width × height pixels, at least as large as now each way, keeping its
    /// pixels at their places (copied on the GPU); the GL name changes, the object stays. False
    /// (logged; the texture unchanged) when GL cannot.
    bool growTo(int width, int height);
    /// Premultiplies straight-alpha RGBA8 pixels in place; true when every alpha is 255.
    static bool premultiply(uint8_t* rgba, std::size_t bytes);
    /// The largest side GL takes for a texture.
    static int maxSide();

    /// The GL texture name.
    GLuint getName() const { return _name; }
    /// Width in pixels.
    int getPixelsWide() const { return _width; }
    /// Height in pixels.
    int getPixelsHigh() const { return _height; }
    /// Size in design points: the pixels divided by the content scale.
    Size getContentSize() const {
        return {static_cast<float>(_width) / _contentScale, static_cast<float>(_height) / _contentScale};
    }
    /// Texels per design point (1 unless set; 2 or 3 for the high-density copy of a picture).
    float getContentScale() const { return _contentScale; }
    /// Sets the texels per design point; values ≤ 0 are refused (an assertion) and leave it.
    void setContentScale(float scale);
    /// True when the first texture row is the picture's bottom row (render targets).
    bool isUpsideDown() const { return _upsideDown; }
    /// True when every texel's alpha is 255 (a picture uploaded so); render targets never are.
    bool isOpaque() const { return _opaque; }
    /// Bytes held by every texture alive now (width × height × 4 each, render targets too).
    static std::size_t liveBytes();
    /// Every texture alive now, in no particular order (not retained: for memory reports, which
    /// look at them and let go before the next texture is made or freed).
    static std::vector<Texture2D*> liveTextures();

    /// Linear filtering (smooth when scaled); the default.
    void setAntiAliasTexParameters();
    /// Nearest filtering (crisp texels).
    void setAliasTexParameters();
    /// True while the texture's own filtering is linear.
    bool isSmooth() const { return _smooth; }
    /// For the renderer, on the bound texture before a draw: nearest sampling when every texel
    /// lands on one pixel centre (the same pixels as linear there, and much less work for a
    /// software rasteriser), else the texture's own filtering. GL is told only of changes.
    void useNearestForDraw(bool nearest);
    /// The path the picture came from, when it came from a file; empty otherwise.
    const std::string& getPath() const { return _path; }
    /// Records the path the picture came from (the texture cache does this).
    void setPath(const std::string& path) { _path = path; }

private:
    bool create(int width, int height, const uint8_t* premultipliedRgba);
    GLuint _name = 0;
    int _width = 0;
    int _height = 0;
    bool _upsideDown = false;
    bool _opaque = false;
    bool _smooth = true;       // the texture's own filtering is linear
    bool _glNearest = false;   // the filter GL has now
    float _contentScale = 1.f;
    std::string _path;
};

}  // namespace engine
