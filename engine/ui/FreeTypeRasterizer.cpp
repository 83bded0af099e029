/*
 * Opens a font with FreeType and answers in whole pixels, while pen positions stay in 26.6 fixed
 * point (64 units to a pixel). load closes the old face and keeps the new one only after its
 * checks pass, so after a failure width gives 0 and drawLine leaves no ink. advance26 and drawLine
 * walk the text with the same kerning and advance rules; they must stay in step, or centred and
 * right-aligned lines land off their place.
 */
#include "engine/ui/FreeTypeRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/FontFace.h"

namespace engine {

namespace {

FT_Library library() {
    // Initialised once on first use and shared by all faces; a failed start is remembered as null,
    // so every later load fails too.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FontFace: FreeType cannot start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// True unless a TrueType font's glyph table is missing or shorter than its index says. FreeType
// leaves out a table cut off by the end of the file, so the file opens and every glyph "loads"
// empty; the last entry of the index ("loca") is where the glyph data must end.
bool glyphsComplete(FT_Face face) {
    auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    FT_ULong locaLength = 0, glyfLength = 0;
    // With a null buffer and length 0, FreeType only reports the table's length.
    if (!head || FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &locaLength) != 0)
        return true;  // not a TrueType outline font: nothing to compare
    if (FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) != 0) return false;
    const bool longOffsets = head->Index_To_Loc_Format != 0;
    const FT_ULong entry = longOffsets ? 4 : 2;
    if (locaLength < entry) return false;
    FT_Byte last[4] = {0, 0, 0, 0};
    FT_ULong read = entry;
    if (FT_Load_Sfnt_Table(face, TTAG_loca, static_cast<FT_Long>(locaLength - entry), last, &read) != 0) return false;
    // Entries are big-endian, and the short format stores half the offset: bytes 0x12 0x34 mean 2
    // * 0x1234 = 0x2468, or 9320 bytes.
    const FT_ULong end = longOffsets ? (FT_ULong(last[0]) << 24 | FT_ULong(last[1]) << 16 | FT_ULong(last[2]) << 8 | last[3])
                                     : 2 * (FT_ULong(last[0]) << 8 | last[1]);
    return end <= glyfLength;
}

}  // namespace

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::create() { return std::make_unique<FreeTypeRasterizer>(); }

FreeTypeRasterizer::~FreeTypeRasterizer() { close(); }

void FreeTypeRasterizer::close() {
    if (_face) FT_Done_Face(_face);
    _face = nullptr;
}

bool FreeTypeRasterizer::load(const std::string& path, float size) {
    close();
    FT_Library lib = library();
    if (!lib) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        log("FontFace: cannot load the font %s", path.c_str());
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(size))) != 0) {
        log("FontFace: the font %s has no size %.2f", path.c_str(), size);
        FT_Done_Face(face);
        return false;
    }
    // A file cut short opens from its first tables alone; its text would then be silently empty.
    if (!glyphsComplete(face)) {
        log("FontFace: the font %s is damaged (its glyphs are cut short)", path.c_str());
        FT_Done_Face(face);
        return false;
    }
    _face = face;
    // Rounds 26.6 up to whole pixels: 928 units are 14.5 pixels, and (928 + 63) >> 6 is 15.
    _ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    _lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
    return true;
}

long FreeTypeRasterizer::advance26(const std::u32string& text) const {
    long pen = 0;
    FT_UInt previous = 0;
    for (char32_t cp : text) {
        FT_UInt glyph = FT_Get_Char_Index(_face, cp);
        // Kerning needs a real glyph on both sides; the start of the line and index 0, a character
        // the font lacks, get none.
        if (previous && glyph && FT_HAS_KERNING(_face)) {
            FT_Vector k;
            if (FT_Get_Kerning(_face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
        }
        if (FT_Load_Glyph(_face, glyph, FT_LOAD_DEFAULT) == 0) pen += _face->glyph->advance.x;
        previous = glyph;
    }
    return pen;
}

int FreeTypeRasterizer::width(const std::u32string& text) const {
    // Rounding happens once, on the sum; rounding each glyph up could add nearly a pixel per
    // character.
    return _face ? static_cast<int>((advance26(text) + 63) >> 6) : 0;
}

void FreeTypeRasterizer::drawLine(const std::u32string& text, int x, int baseline, TextBitmap& out) const {
    if (!_face) return;
    long pen = static_cast<long>(x) << 6;
    FT_UInt previous = 0;
    for (char32_t cp : text) {
        FT_UInt glyph = FT_Get_Char_Index(_face, cp);
        if (previous && glyph && FT_HAS_KERNING(_face)) {
            FT_Vector k;
            if (FT_Get_Kerning(_face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
        }
        // Set before a failed load can skip the glyph, so the next pair is kerned just as in
        // advance26.
        previous = glyph;
        if (FT_Load_Glyph(_face, glyph, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = _face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        // The pen keeps its fraction; only the glyph's place is cut to whole pixels. bitmap_left
        // and bitmap_top lead from pen and baseline to the bitmap's top left corner, bitmap_top
        // counting upwards.
        int gx = static_cast<int>(pen >> 6) + g->bitmap_left;
        int gy = baseline - g->bitmap_top;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (unsigned r = 0; r < bm.rows; ++r) {
                int y = gy + static_cast<int>(r);
                if (y < 0 || y >= out.height) continue;
                for (unsigned c = 0; c < bm.width; ++c) {
                    int px = gx + static_cast<int>(c);
                    if (px < 0 || px >= out.width) continue;
                    uint8_t value = bm.buffer[static_cast<long>(r) * bm.pitch + c];
                    uint8_t& dst = out.coverage[static_cast<std::size_t>(y) * out.width + px];
                    // The darker value wins, so overlapping glyphs neither erase each other nor
                    // add up past 255.
                    dst = std::max(dst, value);
                }
            }
        }
        pen += g->advance.x;
    }
}

}  // namespace engine
