// Rounded lettering for the words the game shows as pictures ("Start", "Choose a hot dog!").
//
// DOES: load Comfortaa Bold from its Debian file through FreeType into cairo (one face per
//       thread, so threads never share a FreeType face); lay out a line of text centred in a
//       box, shrinking it to fit; paint it as thick, outlined, glossy word art.
// DOES NOT: wrap text or pick fonts by name (fontconfig is not consulted, so the result does not
//           depend on what else is installed).
#pragma once

#include "Toolkit.h"

#include <cairo.h>

#include <string>

namespace assetgen {

// The path of the rounded bold font file (set at build time).
const char* roundedFontPath();
// The path of the plain sans font file (set at build time).
const char* sansFontPath();

// The rounded bold face for the calling thread; owned by the thread, never destroy it.
cairo_font_face_t* roundedFace();

struct WordStyle {
    Color top = Color::hex(0xFFE14D);      // fill at the top of the letters
    Color bottom = Color::hex(0xFF8A00);   // fill at the bottom
    Color ink = Color::hex(0x5A2A10);      // outline colour
    double outline = 0.16;                 // outline width as a fraction of the font size
    bool rim = true;                       // a white rim outside the outline (sticker look)
    double gloss = 0.45;                   // strength of the white gloss on the upper half
};

// Word art: `text` centred on (cx, cy), as large as `size` but shrunk to fit maxW.
// Returns the font size used.
double wordArt(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               double maxW, const WordStyle& style = WordStyle());

// Plain text (no effects), centred on (cx, cy), for contact-sheet labels and small signs.
void plainText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               const Color& c, double maxW = 0);

}  // namespace assetgen
