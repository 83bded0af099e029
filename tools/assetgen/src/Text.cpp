#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

#ifndef ASSETGEN_ROUNDED_FONT
#define ASSETGEN_ROUNDED_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
#endif
#ifndef ASSETGEN_SANS_FONT
#define ASSETGEN_SANS_FONT "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
#endif

namespace assetgen {

const char* roundedFontPath() { return ASSETGEN_ROUNDED_FONT; }
const char* sansFontPath() { return ASSETGEN_SANS_FONT; }

namespace {

// FreeType library and face of one thread, made on first use and kept for the life of the
// process (the generator's threads all end with it).
struct ThreadFont {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    ThreadFont() {
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType init failed");
        if (FT_New_Face(lib, roundedFontPath(), 0, &face) != 0)
            throw std::runtime_error(std::string("cannot load font ") + roundedFontPath());
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
};

thread_local ThreadFont* t_font = nullptr;

// Every thread's font stays listed here, so that it is still owned (and reachable) after its
// thread has ended; cairo's caches may keep using the face until the process ends.
void keepForTheProcess(ThreadFont* font) {
    static std::mutex lock;
    static auto* fonts = new std::vector<ThreadFont*>();
    std::lock_guard<std::mutex> guard(lock);
    fonts->push_back(font);
}

// Sets font and size, and moves to the point where the text's ink box is centred on (cx, cy).
void placeText(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    cairo_set_font_face(cr, roundedFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
}

double fitSize(cairo_t* cr, const std::string& text, double size, double maxW) {
    if (maxW <= 0) return size;
    cairo_set_font_face(cr, roundedFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.width > maxW ? size * maxW / e.width : size;
}

}  // namespace

cairo_font_face_t* roundedFace() {
    if (!t_font) {
        t_font = new ThreadFont();
        keepForTheProcess(t_font);
    }
    return t_font->cairoFace;
}

double wordArt(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               double maxW, const WordStyle& st) {
    Saved saved(cr);
    const double ow = st.outline * size;
    size = fitSize(cr, text, size, maxW > 0 ? maxW - 2 * ow - (st.rim ? ow : 0) : 0);
    const double olw = st.outline * size;
    placeText(cr, text, cx, cy, size);
    cairo_text_path(cr, text.c_str());
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // A soft drop shadow, then the white rim, then the dark outline.
    cairo_save(cr);
    cairo_translate(cr, 0, olw * 0.7);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 2 * olw + (st.rim ? olw : 0));
    setColor(cr, st.ink.darker(0.4), 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (st.rim) {
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 3 * olw);
        setColor(cr, col::white);
        cairo_stroke(cr);
    }
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 2 * olw);
    setColor(cr, st.ink);
    cairo_stroke(cr);

    // The letters: a vertical gradient with a gloss on the upper half.
    cairo_append_path(cr, path);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, st.top.r, st.top.g, st.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, st.bottom.r, st.bottom.g, st.bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (st.gloss > 0) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_pattern_t* h = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.55);
        cairo_pattern_add_color_stop_rgba(h, 0, 1, 1, 1, st.gloss);
        cairo_pattern_add_color_stop_rgba(h, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, h);
        cairo_rectangle(cr, x0 - 1, y0 - 1, x1 - x0 + 2, (y1 - y0) * 0.55 + 1);
        cairo_fill(cr);
        cairo_pattern_destroy(h);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_path_destroy(path);
    return size;
}

void plainText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               const Color& c, double maxW) {
    Saved saved(cr);
    size = fitSize(cr, text, size, maxW);
    placeText(cr, text, cx, cy, size);
    setColor(cr, c);
    cairo_show_text(cr, text.c_str());
}

}  // namespace assetgen
