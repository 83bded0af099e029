// The roasting fork: a wooden handle at the left, a long metal rod, two tines at the upper
// right where the hot dog is pushed on.
#include "Families.h"

namespace assetgen {

void drawFork(cairo_t* cr) {
    const Color metal = Color::hex(0xC9D1DB);
    // The two tines: a U turned on its side, rising to the top right corner.
    cairo_move_to(cr, 214, 26);
    cairo_curve_to(cr, 236, 24, 240, 9, 262, 8);
    cairo_line_to(cr, 294, 8);
    inkedStroke(cr, metal, 7, Shade().dark(0.2));
    cairo_move_to(cr, 214, 26);
    cairo_curve_to(cr, 236, 27, 244, 24, 262, 24);
    cairo_line_to(cr, 294, 24);
    inkedStroke(cr, metal, 7, Shade().dark(0.2));
    // The rod from the handle to the tines.
    cairo_move_to(cr, 110, 33);
    cairo_line_to(cr, 218, 26);
    inkedStroke(cr, metal, 8, Shade().dark(0.25));
    // A little collar where rod meets handle.
    roundedRect(cr, 100, 24, 16, 20, 5);
    paint(cr, Color::hex(0xB0B8C4), Shade().gloss(0.6));
    // The wooden handle with a hole to hang it up.
    roundedRect(cr, 6, 20, 100, 26, 13);
    paint(cr, Color::hex(0xD0843E), Shade().dark(0.35).gloss(0.5));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 34 + i * 20, 27);
        cairo_line_to(cr, 40 + i * 20, 39);
        stroke(cr, Color::hex(0x9C5A22), 3, 0.7);
    }
    circle(cr, 20, 33, 5);
    fill(cr, Color::hex(0x5A2E12));
}

void addFork(Registry& r) { r.picture("other/fork.png", kForkW, kForkH, drawFork, 3.5); }

}  // namespace assetgen
