// FontFace: a TrueType font at one pixel size, and text laid out and rasterised with it.
//
// DOES: load a font file (through the platform's GlyphRasterizer: FreeType on the desktop, the
// browser's text drawing in the web build), measure text, break it into lines (at newlines, and
// at spaces to fit a width, breaking inside a word only when the word alone is too wide), place
// the lines in a box with horizontal and vertical alignment, and rasterise them into an 8-bit
// coverage bitmap (rows top-down).
// DOES NOT: shape complex scripts, do bidirectional text, or draw (Label turns the bitmap into
// a texture and a quad).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlyphRasterizer;

/// Horizontal placement of lines in a box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the text block in a box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// Text rasterised into a coverage bitmap.
struct TextBitmap {
    int width = 0;                 ///< pixels
    int height = 0;                ///< pixels
    std::vector<uint8_t> coverage; ///< width × height, rows top-down, 0 = no ink
    std::vector<std::string> lines;///< the lines as broken, in order
};

/// One font file at one size.
class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Loads the font at path with glyphs size pixels high; false (logged) when the file is
    /// missing or not a font.
    bool load(const std::string& path, float size);
    /// True after a successful load.
    bool isLoaded() const;
    /// Distance between baselines of two lines, in pixels.
    int lineHeight() const;
    /// Width of one line of UTF-8 text, in pixels.
    int measure(const std::string& utf8) const;
    /// Breaks text into lines: at every '\n', and at spaces so that no line is wider than
    /// maxWidth (0: no width limit).
    std::vector<std::string> breakLines(const std::string& utf8, int maxWidth) const;
    /// Lays text out and rasterises it. With box sizes of 0 the bitmap is as large as the text;
    /// otherwise it is the box, lines wrap to its width, and ink outside it is cut off.
    TextBitmap render(const std::string& utf8, int boxWidth, int boxHeight, TextHAlignment h,
                      TextVAlignment v) const;
    /// Like render, for lines already broken (by this or another size of the font); a line wider
    /// than the box is cut off, not broken again.
    TextBitmap renderLines(const std::vector<std::string>& lines, int boxWidth, int boxHeight, TextHAlignment h,
                           TextVAlignment v) const;

private:
    std::unique_ptr<GlyphRasterizer> _glyphs;
    bool _loaded = false;
};

}  // namespace engine
