// FreeTypeRasterizer: the desktop's glyphs for FontFace, through FreeType.
//
// DOES: open a TrueType file at a pixel size, measure with kerning in 26.6 units, render grey
// glyph bitmaps into a text bitmap.
// DOES NOT: lay text out (FontFace does).
#pragma once

#include "engine/ui/GlyphRasterizer.h"

struct FT_FaceRec_;

namespace engine {

/// One FreeType face at one size.
class FreeTypeRasterizer : public GlyphRasterizer {
public:
    FreeTypeRasterizer() = default;
    ~FreeTypeRasterizer() override;
    FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
    FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

    bool load(const std::string& path, float size) override;
    int ascender() const override { return _ascender; }
    int lineHeight() const override { return _lineHeight; }
    int width(const std::u32string& text) const override;
    void drawLine(const std::u32string& text, int x, int baseline, TextBitmap& into) const override;

private:
    long advance26(const std::u32string& text) const;
    void close();

    FT_FaceRec_* _face = nullptr;
    int _ascender = 0;
    int _lineHeight = 0;
};

}  // namespace engine
