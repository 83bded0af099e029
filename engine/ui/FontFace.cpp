/*
 * Turns UTF-8 text into lines and the lines into one coverage bitmap, asking the rasterizer only
 * for metrics and ink. Text is decoded to code points before it is cut, so a break cannot split a
 * UTF-8 sequence. render breaks the text and hands the lines to renderLines, which also takes
 * lines broken elsewhere. A successful load must come first: until then sizes are 0 and bitmaps
 * empty, though breakLines still splits at newlines.
 */
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/GlyphRasterizer.h"
#include "engine/ui/Utf8.h"

namespace engine {

FontFace::FontFace() : _glyphs(GlyphRasterizer::create()) {}
FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path, float size) {
    // Cleared first, so a failed reload turns measuring and drawing off rather than leaving the
    // former font in use.
    _loaded = false;
    if (size <= 0.f) {
        log("FontFace: font size %.2f is not usable for %s", size, path.c_str());
        return false;
    }
    _loaded = _glyphs->load(path, size);
    return _loaded;
}

bool FontFace::isLoaded() const { return _loaded; }

int FontFace::lineHeight() const { return _loaded ? _glyphs->lineHeight() : 0; }

int FontFace::measure(const std::string& utf8) const {
    return _loaded ? _glyphs->width(decodeUtf8(utf8)) : 0;
}

std::vector<std::string> FontFace::breakLines(const std::string& utf8, int maxWidth) const {
    std::vector<std::string> lines;
    std::u32string text = decodeUtf8(utf8);
    std::size_t start = 0;
    while (true) {
        // Searching is still valid when start equals the text's length, so "a\n" gives "a" and an
        // empty last line.
        std::size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (maxWidth <= 0 || !_loaded) {
            lines.push_back(encodeUtf8(para));
        } else {
            // Greedy filling: take words while the line fits; a word wider than the box is cut
            // where it stops fitting. Spaces at a break are dropped, leading ones kept.
            std::u32string line;
            // With 10-pixel characters and maxWidth 50, "aaa bb cccc" takes "aaa" (30), finds "aaa
            // bb" too wide at 60, and ends as "aaa", "bb", "cccc".
            std::size_t i = 0;
            bool any = false;
            while (i < para.size()) {
                // Each step takes the spaces before a word together with the word, so the gap is
                // measured too.
                std::size_t wordEnd = i;
                while (wordEnd < para.size() && para[wordEnd] == U' ') ++wordEnd;
                while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
                std::u32string candidate = line + para.substr(i, wordEnd - i);
                if (_glyphs->width(candidate) <= maxWidth || line.empty()) {
                    if (_glyphs->width(candidate) <= maxWidth) {
                        line = candidate;
                        i = wordEnd;
                        continue;
                    }
                    // A single word too wide for the box: cut it by characters.
                    std::size_t cut = i;
                    std::u32string piece;
                    // piece.empty() lets one character through even if it alone is too wide;
                    // without it i would not move and the loop would not end.
                    while (cut < wordEnd && (piece.empty() || _glyphs->width(piece + para[cut]) <= maxWidth)) {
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
            // any is false when nothing was pushed, so an empty paragraph still gives one blank
            // line, while one that ended exactly at a cut adds none.
            if (!line.empty() || !any) lines.push_back(encodeUtf8(line));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextBitmap FontFace::render(const std::string& utf8, int boxWidth, int boxHeight, TextHAlignment h,
                            TextVAlignment v) const {
    if (!_loaded) return TextBitmap();
    const bool boxed = boxWidth > 0 && boxHeight > 0;
    return renderLines(breakLines(utf8, boxed ? boxWidth : 0), boxWidth, boxHeight, h, v);
}

TextBitmap FontFace::renderLines(const std::vector<std::string>& lines, int boxWidth, int boxHeight,
                                 TextHAlignment h, TextVAlignment v) const {
    TextBitmap out;
    if (!_loaded) return out;
    bool boxed = boxWidth > 0 && boxHeight > 0;
    out.lines = lines;
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : out.lines) {
        widths.push_back(measure(l));
        widest = std::max(widest, widths.back());
    }
    int blockHeight = _glyphs->lineHeight() * static_cast<int>(out.lines.size());
    out.width = boxed ? boxWidth : std::max(widest, 1);
    out.height = boxed ? boxHeight : std::max(blockHeight, 1);
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);

    int top = 0;
    // A block taller than the box gives a negative top: box 40, block 60, centred, starts at -10,
    // and drawLine drops the rows outside.
    if (boxed && v == TextVAlignment::CENTER) top = (out.height - blockHeight) / 2;
    if (boxed && v == TextVAlignment::BOTTOM) top = out.height - blockHeight;

    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        int x0 = 0;
        if (h == TextHAlignment::CENTER) x0 = (out.width - widths[li]) / 2;
        if (h == TextHAlignment::RIGHT) x0 = out.width - widths[li];
        // The ascender leads from the line's top to its baseline: with top 0, line height 20 and
        // ascender 15, the third line sits at 55.
        int baseline = top + static_cast<int>(li) * _glyphs->lineHeight() + _glyphs->ascender();
        _glyphs->drawLine(decodeUtf8(out.lines[li]), x0, baseline, out);
    }
    return out;
}

}  // namespace engine
