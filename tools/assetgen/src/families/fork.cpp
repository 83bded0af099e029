// The roasting fork: a thick wooden handle at the lower left that a small hand can grab, a
// sturdy metal rod rising to two broad tines at the upper right, where the hot dog is pushed
// on (the hot dog's middle sits on the picture's upper right corner, so the tines end there and
// disappear into it).
#include "Families.h"

namespace assetgen {

void drawFork(cairo_t* cr) {
    const Color metal = Color::hex(0xC9D1DB);
    // The two tines: they split from the rod and run to the right edge inside the hot dog,
    // whose middle sits on the upper right corner and which covers about 24 points below it.
    cairo_move_to(cr, 178, 26);
    cairo_curve_to(cr, 196, 21, 202, 8, 222, 8);
    cairo_line_to(cr, 294, 8);
    inkedStroke(cr, metal, 8, Shade().dark(0.2));
    cairo_move_to(cr, 178, 26);
    cairo_curve_to(cr, 198, 24, 204, 15, 222, 15);
    cairo_line_to(cr, 294, 15);
    inkedStroke(cr, metal, 8, Shade().dark(0.2));
    // The rod from the handle up to the tines.
    cairo_move_to(cr, 132, 55);
    cairo_curve_to(cr, 150, 48, 162, 32, 184, 26);
    inkedStroke(cr, metal, 13, Shade().dark(0.25));
    // A collar where rod meets handle.
    roundedRect(cr, 114, 38, 22, 36, 8);
    paint(cr, Color::hex(0xB0B8C4), Shade().gloss(0.6));
    // The wooden handle, thick and round-ended, with grip grooves and a hole to hang it up.
    roundedRect(cr, 5, 34, 114, 45, 22);
    paint(cr, Color::hex(0xD0843E), Shade().dark(0.35).gloss(0.5));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 44 + i * 22, 43);
        cairo_line_to(cr, 50 + i * 22, 70);
        stroke(cr, Color::hex(0x9C5A22), 4, 0.7);
    }
    circle(cr, 24, 56, 7);
    fill(cr, Color::hex(0x5A2E12));
}

void addFork(Registry& r) { r.picture("other/fork.png", kForkW, kForkH, drawFork, 4.0); }

}  // namespace assetgen
