/*
 * Draws and measures text with one browser canvas and stores its alpha as glyph coverage. load
 * must succeed first: it installs the shared JavaScript context function, looks up the family
 * registered for the path, and builds the font string that the other calls pass on. Measuring and
 * drawing set that string on the context each time, so rasterizers of different sizes can share
 * the canvas without disturbing each other.
 */
#include "engine/ui/web/CanvasTextRasterizer.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// The family name the host gave the font file (malloc'd; the caller frees), or null.
EM_JS(char*, engine_web_font_family, (const char* path), {
    var families = Module["engineFontFamilies"] || {};
    var family = families[UTF8ToString(path)];
    if (!family) return 0;
    var n = lengthBytesUTF8(family) + 1, buf = _malloc(n);
    stringToUTF8(family, buf, n);
    return buf;
});

// One shared 2D context for measuring and drawing text.
EM_JS(void, engine_web_define_text_canvas, (), {
    Module["engineTextContext"] = function(font) {
        if (!Module["engineTextCanvas"]) Module["engineTextCanvas"] = document.createElement("canvas");
        // getContext returns the same context on every call, so a font left by another rasterizer
        // is still set until the next line replaces it.
        var ctx = Module["engineTextCanvas"].getContext("2d", {willReadFrequently: true});
        ctx.font = font;
        return ctx;
    };
});

// The bounding box values belong to the font, not to the sample letters. Shifting a byte address
// by 2 gives its index in the 32-bit heap view. An ascent of 18.2 and a descent of 4.3 give 19 and
// 23.
EM_JS(void, engine_web_font_metrics, (const char* font, int* ascender, int* lineHeight), {
    var m = Module["engineTextContext"](UTF8ToString(font)).measureText("Hg");
    HEAP32[ascender >> 2] = Math.ceil(m.fontBoundingBoxAscent);
    HEAP32[lineHeight >> 2] = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
});

EM_JS(double, engine_web_text_width, (const char* font, const char* text), {
    return Module["engineTextContext"](UTF8ToString(font)).measureText(UTF8ToString(text)).width;
});

// Draws text in white at (x, baseline) on a transparent canvas of the bitmap's size and keeps
// the darker of its alpha and the coverage already there.
EM_JS(void, engine_web_draw_text, (const char* font, const char* text, int x, int baseline, uint8_t* coverage,
                                   int width, int height), {
    if (!Module["engineTextCanvas"]) Module["engineTextContext"](UTF8ToString(font));
    var canvas = Module["engineTextCanvas"];
    canvas.width = width;
    canvas.height = height;
    var ctx = Module["engineTextContext"](UTF8ToString(font));
    ctx.clearRect(0, 0, width, height);
    ctx.fillStyle = "#ffffff";
    ctx.textBaseline = "alphabetic";
    ctx.fillText(UTF8ToString(text), x, baseline);
    var ink = ctx.getImageData(0, 0, width, height).data;
    for (var i = 0, n = width * height; i < n; ++i) {
        // Pixels are four bytes, RGBA, so the alpha of pixel 2 is byte 11.
        var a = ink[i * 4 + 3];
        if (a > HEAPU8[coverage + i]) HEAPU8[coverage + i] = a;
    }
});


}  // namespace

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::create() { return std::make_unique<CanvasTextRasterizer>(); }

bool CanvasTextRasterizer::load(const std::string& path, float size) {
    static bool defined = (engine_web_define_text_canvas(), true);
    (void)defined;
    // Cleared first, so after a failed load width returns 0 and drawLine does nothing.
    _font.clear();
    char* family = engine_web_font_family(path.c_str());
    if (!family) {
        log("FontFace: cannot load the font %s", path.c_str());
        return false;
    }
    // Whole pixels, as the desktop's FreeType sizes are.
    _font = std::to_string(std::lround(size)) + "px \"" + family + "\"";
    // The font string holds its own copy of the name by now.
    std::free(family);
    engine_web_font_metrics(_font.c_str(), &_ascender, &_lineHeight);
    return true;
}

int CanvasTextRasterizer::width(const std::u32string& text) const {
    if (_font.empty()) return 0;
    // Rounded up so that a run 41.2 pixels wide gets 42 and keeps its last partial column.
    return static_cast<int>(std::ceil(engine_web_text_width(_font.c_str(), encodeUtf8(text).c_str())));
}

void CanvasTextRasterizer::drawLine(const std::u32string& text, int x, int baseline, TextBitmap& into) const {
    // getImageData throws on a zero width or height.
    if (_font.empty() || into.width <= 0 || into.height <= 0) return;
    // The script writes straight into this memory, row by row, so coverage must hold width ×
    // height bytes.
    engine_web_draw_text(_font.c_str(), encodeUtf8(text).c_str(), x, baseline, into.coverage.data(), into.width,
                         into.height);
}

}  // namespace engine
