#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

FT_Library library() {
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

// Decodes UTF-8; malformed bytes become U+FFFD so that bad text shows a mark, not garbage.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++i;
        } else if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
            i = s.size();  // a sequence cut off by the end of the text
        } else {
            cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((cc >> 6) != 2) { ok = false; break; }
                cp = (cp << 6) | (cc & 0x3F);
            }
            i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
            if (!ok) cp = 0xFFFD;
        }
        out.push_back(cp);
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// True unless a TrueType font's glyph table is missing or shorter than its index says. FreeType
// leaves out a table cut off by the end of the file, so the file opens and every glyph "loads"
// empty; the last entry of the index ("loca") is where the glyph data must end.
bool glyphsComplete(FT_Face face) {
    auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    FT_ULong locaLength = 0, glyfLength = 0;
    if (!head || FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &locaLength) != 0)
        return true;  // not a TrueType outline font: nothing to compare
    if (FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) != 0) return false;
    const bool longOffsets = head->Index_To_Loc_Format != 0;
    const FT_ULong entry = longOffsets ? 4 : 2;
    if (locaLength < entry) return false;
    FT_Byte last[4] = {0, 0, 0, 0};
    FT_ULong read = entry;
    if (FT_Load_Sfnt_Table(face, TTAG_loca, static_cast<FT_Long>(locaLength - entry), last, &read) != 0) return false;
    const FT_ULong end = longOffsets ? (FT_ULong(last[0]) << 24 | FT_ULong(last[1]) << 16 | FT_ULong(last[2]) << 8 | last[3])
                                     : 2 * (FT_ULong(last[0]) << 8 | last[1]);
    return end <= glyfLength;
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    int ascender = 0;
    int lineHeight = 0;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // Advance of text in 26.6 units, with kerning.
    long advance26(const std::u32string& text) const {
        long pen = 0;
        FT_UInt previous = 0;
        for (char32_t cp : text) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            if (previous && glyph && FT_HAS_KERNING(face)) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
            previous = glyph;
        }
        return pen;
    }
    int width(const std::u32string& text) const { return static_cast<int>((advance26(text) + 63) >> 6); }
};

FontFace::FontFace() : _impl(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path, float size) {
    FT_Library lib = library();
    if (!lib) return false;
    if (_impl->face) {
        FT_Done_Face(_impl->face);
        _impl->face = nullptr;
    }
    if (size <= 0.f) {
        log("FontFace: font size %.2f is not usable for %s", size, path.c_str());
        return false;
    }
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
    _impl->face = face;
    _impl->ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    _impl->lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
    return true;
}

bool FontFace::isLoaded() const { return _impl->face != nullptr; }

int FontFace::lineHeight() const { return _impl->lineHeight; }

int FontFace::measure(const std::string& utf8) const {
    return _impl->face ? _impl->width(decodeUtf8(utf8)) : 0;
}

std::vector<std::string> FontFace::breakLines(const std::string& utf8, int maxWidth) const {
    std::vector<std::string> lines;
    std::u32string text = decodeUtf8(utf8);
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (maxWidth <= 0 || !_impl->face) {
            lines.push_back(encodeUtf8(para));
        } else {
            // Greedy filling: take words while the line fits; a word wider than the box is cut
            // where it stops fitting. Spaces at a break are dropped, leading ones kept.
            std::u32string line;
            std::size_t i = 0;
            bool any = false;
            while (i < para.size()) {
                std::size_t wordEnd = i;
                while (wordEnd < para.size() && para[wordEnd] == U' ') ++wordEnd;
                while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
                std::u32string candidate = line + para.substr(i, wordEnd - i);
                if (_impl->width(candidate) <= maxWidth || line.empty()) {
                    if (_impl->width(candidate) <= maxWidth) {
                        line = candidate;
                        i = wordEnd;
                        continue;
                    }
                    // A single word too wide for the box: cut it by characters.
                    std::size_t cut = i;
                    std::u32string piece;
                    while (cut < wordEnd && (piece.empty() || _impl->width(piece + para[cut]) <= maxWidth)) {
                        piece.push_back(para[cut]);
                        ++cut;
                    }
                    lines.push_back(encodeUtf8(piece));
                    any = true;
                    i = cut;
                    while (i < para.size() && para[i] == U' ') ++i;
                    continue;
                }
                while (!line.empty() && line.back() == U' ') line.pop_back();
                lines.push_back(encodeUtf8(line));
                any = true;
                line.clear();
                while (i < para.size() && para[i] == U' ') ++i;
            }
            if (!line.empty() || !any) lines.push_back(encodeUtf8(line));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextBitmap FontFace::render(const std::string& utf8, int boxWidth, int boxHeight, TextHAlignment h,
                            TextVAlignment v) const {
    if (!_impl->face) return TextBitmap();
    const bool boxed = boxWidth > 0 && boxHeight > 0;
    return renderLines(breakLines(utf8, boxed ? boxWidth : 0), boxWidth, boxHeight, h, v);
}

TextBitmap FontFace::renderLines(const std::vector<std::string>& lines, int boxWidth, int boxHeight,
                                 TextHAlignment h, TextVAlignment v) const {
    TextBitmap out;
    if (!_impl->face) return out;
    bool boxed = boxWidth > 0 && boxHeight > 0;
    out.lines = lines;
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : out.lines) {
        widths.push_back(measure(l));
        widest = std::max(widest, widths.back());
    }
    int blockHeight = _impl->lineHeight * static_cast<int>(out.lines.size());
    out.width = boxed ? boxWidth : std::max(widest, 1);
    out.height = boxed ? boxHeight : std::max(blockHeight, 1);
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);

    int top = 0;
    if (boxed && v == TextVAlignment::CENTER) top = (out.height - blockHeight) / 2;
    if (boxed && v == TextVAlignment::BOTTOM) top = out.height - blockHeight;

    FT_Face face = _impl->face;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        int x0 = 0;
        if (h == TextHAlignment::CENTER) x0 = (out.width - widths[li]) / 2;
        if (h == TextHAlignment::RIGHT) x0 = out.width - widths[li];
        int baseline = top + static_cast<int>(li) * _impl->lineHeight + _impl->ascender;
        long pen = static_cast<long>(x0) << 6;
        FT_UInt previous = 0;
        for (char32_t cp : decodeUtf8(out.lines[li])) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            if (previous && glyph && FT_HAS_KERNING(face)) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            previous = glyph;
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            int gx = static_cast<int>(pen >> 6) + g->bitmap_left;
            int gy = baseline - g->bitmap_top;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                for (unsigned r = 0; r < bm.rows; ++r) {
                    int y = gy + static_cast<int>(r);
                    if (y < 0 || y >= out.height) continue;
                    for (unsigned c = 0; c < bm.width; ++c) {
                        int x = gx + static_cast<int>(c);
                        if (x < 0 || x >= out.width) continue;
                        uint8_t value = bm.buffer[static_cast<long>(r) * bm.pitch + c];
                        uint8_t& dst = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                        dst = std::max(dst, value);
                    }
                }
            }
            pen += g->advance.x;
        }
    }
    return out;
}

}  // namespace engine
