// GlyphRasterizer: the platform half of FontFace: one font file at one pixel size, asked for
// line metrics, the width of a run of text and its ink.
//
// DOES: let FontFace keep its layout (line breaking, alignment, the bitmap box) in one place for
// every platform; FreeType answers on the desktop, the browser's canvas text in the web build.
// DOES NOT: break lines or align; FontFace does.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct TextBitmap;

/// Glyph metrics and ink of one loaded font; made by create() for the platform built.
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    /// The platform's rasterizer (owned by the caller), not yet loaded.
    static std::unique_ptr<GlyphRasterizer> create();
    /// Loads the font at path with glyphs size pixels high (size > 0); false (logged) when the
    /// file is missing or not a font.
    virtual bool load(const std::string& path, float size) = 0;
    /// Pixels from the top of a line to its baseline.
    virtual int ascender() const = 0;
    /// Pixels between the baselines of two lines.
    virtual int lineHeight() const = 0;
    /// Width of one line of text in pixels, rounded up.
    virtual int width(const std::u32string& text) const = 0;
    /// Adds the ink of one line to into's coverage (kept where it is darker), the pen starting
    /// at x pixels on the baseline row; ink outside the bitmap is cut off.
    virtual void drawLine(const std::u32string& text, int x, int baseline, TextBitmap& into) const = 0;
};

}  // namespace engine
