// CanvasTextRasterizer: the browser build's glyphs for FontFace, drawn by the page's canvas text
// with the game's own font files.
//
// DOES: find the font face that the web host registered with the page for a font file (every
// .ttf of the asset package is handed to the browser before the game starts), measure runs of
// text with the canvas and turn its grey ink into coverage.
// DOES NOT: lay text out (FontFace does), or load fonts while the game runs (the browser loads
// font files asynchronously only).
#pragma once

#include "engine/ui/GlyphRasterizer.h"

namespace engine {

/// One registered font face at one pixel size.
class CanvasTextRasterizer : public GlyphRasterizer {
public:
    bool load(const std::string& path, float size) override;
    int ascender() const override { return _ascender; }
    int lineHeight() const override { return _lineHeight; }
    int width(const std::u32string& text) const override;
    void drawLine(const std::u32string& text, int x, int baseline, TextBitmap& into) const override;

private:
    std::string _font;  // the canvas's font string, e.g. 24px "engine-font-1"
    int _ascender = 0;
    int _lineHeight = 0;
};

}  // namespace engine
