// The eighty-two extras: toy-like toppings stuck on the hot dog. Twenty-eight designs (flags,
// stars, hearts, candles, sprinkles, googly eyes, smileys, crowns, paper umbrellas, balloons,
// confetti, letter blocks, number candles, animal ears, glitter, moustaches, bows, party hats,
// lollipops, sweets, flowers, rainbows, butterflies, music notes, gummies, sun and moon,
// cherries, funny glasses), each in up to three variants that change the shape or pattern as
// well as the colour (a striped flag, a pennant, a checked swallowtail ...). Item i is design
// i % 28 in variant i / 28, so grid neighbours are always different designs.
#include "Decor.h"
#include "Families.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Draws one small cairo picture from a single index, which drawExtra splits into a design and a
// variant. extraArt is the way in: it reads the size from kBoxes and returns it with a closure
// that runs drawExtra later. drawExtra hands the variant to one draw function, which paints in
// fixed coordinates from back to front, so that later shapes cover the rough ends of earlier ones.
// The enum order, the rows of kBoxes and kDesigns have to agree. Designs that scatter pieces take
// a generator made afresh for the item, so their look depends on the order of its draws.
constexpr int kDesigns = 28;

// The order is data: drawExtra casts i % kDesigns to this type and reads the kBoxes row of the
// same number. Index 30 gives 30 % 28 = 2, Heart, in variant 30 / 28 = 1, the row of three hearts.
// A new name also needs a row, a case in drawExtra and a larger kDesigns, which renumbers the
// items from index 28 on.
enum class D {
    Flag, Star, Heart, Candle, Sprinkles, Eyes, Smiley, Crown, Umbrella, Balloon, Confetti, Block,
    Number, Ears, Glitter, Moustache, Bow, PartyHat, Lollipop, Sweet, Flower, Rainbow, Butterfly,
    Notes, Gummy, Sky, Cherry, Glasses,
};

// A picture size in the same units as the coordinates in the draw functions. Those coordinates are
// written out by hand to fit, so changing a size alone leaves the drawing off centre or cut off.
// Only the ears are handed their height and work from it.
struct Box { int w, h; };

// The picture size of each design's variants.
const Box kBoxes[kDesigns][3] = {
    {{170, 230}, {170, 230}, {170, 230}},   // Flag
    {{200, 200}, {200, 200}, {250, 170}},   // Star
    {{180, 170}, {260, 110}, {180, 170}},   // Heart
    {{90, 230}, {170, 230}, {220, 200}},    // Candle
    {{260, 160}, {260, 160}, {260, 160}},   // Sprinkles
    {{220, 120}, {260, 110}, {150, 162}},   // Eyes
    {{170, 170}, {170, 170}, {170, 170}},   // Smiley
    {{220, 150}, {230, 134}, {200, 160}},   // Crown
    {{220, 230}, {220, 230}, {220, 230}},   // Umbrella
    {{130, 250}, {220, 260}, {140, 250}},   // Balloon
    {{300, 160}, {240, 230}, {300, 160}},   // Confetti
    {{150, 150}, {150, 150}, {150, 150}},   // Block
    {{150, 220}, {150, 220}, {150, 220}},   // Number
    {{300, 200}, {300, 260}, {300, 170}},   // Ears
    {{280, 160}, {280, 160}, {280, 160}},   // Glitter
    {{240, 100}, {240, 100}, {240, 100}},   // Moustache
    {{200, 120}, {200, 120}, {200, 110}},   // Bow
    {{150, 200}, {150, 200}, {150, 200}},   // PartyHat
    {{130, 240}, {130, 240}, {130, 240}},   // Lollipop
    {{200, 110}, {200, 110}, {200, 110}},   // Sweet
    {{170, 170}, {170, 170}, {170, 170}},   // Flower
    {{260, 160}, {200, 190}, {220, 220}},   // Rainbow
    {{200, 170}, {200, 170}, {200, 170}},   // Butterfly
    {{200, 180}, {200, 180}, {200, 180}},   // Notes
    {{130, 160}, {230, 160}, {260, 100}},   // Gummy
    {{200, 200}, {190, 190}, {130, 220}},   // Sky
    {{160, 180}, {150, 170}, {150, 170}},   // Cherry
    {{250, 110}, {260, 132}, {260, 132}},   // Glasses
};

// The length 6 is repeated as a plain number where this is used, as % 6, as the range 0 to 5 or as
// a loop from 5 down, so a change in length has to be carried to those places.
const uint32_t kParty[6] = {0xFF4B6B, 0xFFC83D, 0x3CC35B, 0x2E9BF0, 0xB36BE0, 0xFF8A3D};

Color hex(uint32_t v) { return Color::hex(v); }

// ---- Small parts shared by several designs -----------------------------------------------

void toothpick(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // The line is left as the current path and inkedStroke then draws it. Callers put this down
    // first, so that what sits on the pick covers it.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    inkedStroke(cr, hex(0xF0D098), 9, Shade().dark(0.2).gloss(0.3).ink(hex(0x6A4A22)));
}

// Two eyes and a smile on a face of radius r centred on (cx, cy).
void cuteFace(cairo_t* cr, double cx, double cy, double r, const Color& ink) {
    // The left and right halves differ only in the sign s. The measures are fractions of r, so the
    // same face serves a smiley of radius 76 and a cloud face of 18. The highlights keep the same
    // offset to the left on both eyes, as if lit from one side.
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, cx + s * r * 0.34, cy - r * 0.12, r * 0.11, r * 0.15);
        fill(cr, ink);
        circle(cr, cx + s * r * 0.34 - r * 0.03, cy - r * 0.17, r * 0.04);
        fill(cr, col::white);
        ellipse(cr, cx + s * r * 0.56, cy + r * 0.14, r * 0.13, r * 0.08);
        fill(cr, hex(0xFF6F91), 0.55);
    }
    // Starting a new sub-path drops the current point; otherwise cairo_arc would join it to the
    // start of the arc with a straight line. With y pointing down, the angles from 0.2 pi to 0.8
    // pi run through the lower half of the circle, which makes a smile and not a frown.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + r * 0.08, r * 0.26, 0.2 * kPi, 0.8 * kPi);
    stroke(cr, ink, r * 0.08);
}

// Draws a teardrop whose point is h above yBase and whose lower end sits on (x, yBase). The lambda
// builds it at a scale k about that lower end, so the orange flame and the yellow core inside it
// share one shape.
void flame(cairo_t* cr, double x, double yBase, double h) {
    auto drop = [&](double k) {
        const double w = h * 0.32 * k, hh = h * k;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, yBase - hh);
        cairo_curve_to(cr, x + w * 0.5, yBase - hh * 0.6, x + w * 1.1, yBase - hh * 0.2, x, yBase);
        cairo_curve_to(cr, x - w * 1.1, yBase - hh * 0.2, x - w * 0.5, yBase - hh * 0.6, x, yBase - hh);
        cairo_close_path(cr);
    };
    drop(1.0);
    paint(cr, hex(0xFF9A1F), Shade().dark(0.0).gloss(0.3).ink(hex(0x8A3A08)));
    // The core is 0.6 of the full size and lifted by 2 percent of h, so that the two lower ends do
    // not coincide. The restore keeps this shift from reaching what the caller draws next.
    cairo_save(cr);
    cairo_translate(cr, 0, -h * 0.02);
    drop(0.6);
    fill(cr, hex(0xFFE45A));
    cairo_restore(cr);
}

// look is the direction of the pupil in radians, clockwise from the right because y points down:
// 0.6 looks right and slightly down, 2.2 left and down. The pupil centre is moved by 0.38 r and
// its radius is 0.5 r, so it reaches 0.88 r and stays inside the white.
void googly(cairo_t* cr, double cx, double cy, double r, double look) {
    circle(cr, cx, cy, r);
    paint(cr, col::white, Shade().dark(0.18).gloss(0.0).ink(hex(0x2A2030)));
    const double px = cx + std::cos(look) * r * 0.38, py = cy + std::sin(look) * r * 0.38;
    circle(cr, px, py, r * 0.5);
    fill(cr, hex(0x1A1420));
    circle(cr, px - r * 0.18, py - r * 0.18, r * 0.15);
    fill(cr, col::white);
}

void sparkStar(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    // The inner radius of 0.32 r gives four thin points. Callers have to leave r free around the
    // centre, as glitterDesign does with its margins.
    star(cr, cx, cy, r, r * 0.32, 4);
    paint(cr, c, Shade().dark(0.15).gloss(0.6).line(0.6));
}

// A lens or balloon style: fill, soft gloss, outline, and a white shine.
void glossy(cairo_t* cr, const Color& c) { paint(cr, c, Shade().dark(0.3).gloss(0.7).hl(0.3, 0.25, 0.4)); }

// ---- The designs --------------------------------------------------------------------------

void flagOnPick(cairo_t* cr, int v) {
    // The stick comes first, so the flag, whose left edge is at 52, overlaps the stick centred on
    // 50. The ball at the end of the function covers the upper tip in the three variants.
    toothpick(cr, 50, 214, 50, 24);
    const double x0 = 52, y0 = 30, y1 = 112;
    switch (v) {
    case 0: {
        auto path = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, 90, y0 - 12, 120, y0 + 12, 158, y0);
            cairo_line_to(cr, 158, y1);
            cairo_curve_to(cr, 120, y1 + 12, 90, y1 - 12, x0, y1);
            cairo_close_path(cr);
        };
        // The path is passed as a function so that patterned can build it itself, and the callback
        // lays the pattern over the base colour. The white bands fall at y 28 to 46, 64 to 82 and
        // 100 to 118, and run past the sides of the cloth, so the pattern relies on being cut to
        // the flag's shape.
        patterned(cr, path, hex(0xE8283C), [&] {
            for (int k = 1; k < 6; k += 2) {
                cairo_rectangle(cr, 40, y0 - 20 + k * 18, 140, 18);
            }
            fill(cr, col::white);
        });
        break;
    }
    case 1:
        roundedPolygon(cr, {{x0, y0}, {162, 72}, {x0, y1}}, 8);
        paint(cr, hex(0x2E9BF0));
        star(cr, 88, 72, 20, 9, 5);
        paint(cr, hex(0xFFD23F), Shade().flat().line(0.6));
        break;
    default: {
        auto path = [&] { roundedPolygon(cr, {{x0, y0}, {162, y0}, {132, 71}, {162, y1}, {x0, y1}}, 6); };
        patterned(cr, path, hex(0x3CC35B), [&] {
            // The grid covers x 52 to 212 and y 22 to 122, more than the cloth, so that no edge is
            // left without checks. Cells with an odd a + b are gathered into one path and filled
            // together, and the green base shows in the others.
            for (int a = 0; a < 8; ++a)
                for (int b = 0; b < 5; ++b)
                    if ((a + b) % 2) cairo_rectangle(cr, x0 + a * 20, y0 + b * 20 - 8, 20, 20);
            fill(cr, hex(0xFFE14D));
        });
        break;
    }
    }
    circle(cr, 50, 22, 11);
    glossy(cr, hex(0xFFC83D));
}

void starDesign(cairo_t* cr, int v) {
    switch (v) {
    case 0:
        star(cr, 100, 108, 94, 46, 5);
        paint(cr, hex(0xFFD23F), Shade().dark(0.3).gloss(0.6));
        cuteFace(cr, 100, 112, 60, hex(0x5A3010));
        break;
    case 1: {
        const struct { double x, y, r; uint32_t c; } s[3] = {
            {78, 118, 64, 0xFF6FA8}, {156, 62, 38, 0x4FC3F7}, {152, 158, 34, 0xFFD23F}};
        for (auto& k : s) {
            // The angle -pi/2 points straight up, and the small extra depends on the size: the
            // star of radius 64 leans by 0.256 radians and the one of 34 by 0.136, so the three do
            // not stand parallel.
            star(cr, k.x, k.y, k.r, k.r * 0.5, 5, -kPi / 2 + k.r * 0.004);
            paint(cr, hex(k.c), Shade().dark(0.3).gloss(0.6));
            sparkle(cr, k.x - k.r * 0.25, k.y - k.r * 0.3, k.r * 0.12);
        }
        break;
    }
    default: {
        // A shooting star with a rainbow tail.
        const uint32_t tail[3] = {0xFF4B6B, 0xFFC83D, 0x2E9BF0};
        for (int k = 0; k < 3; ++k) {
            // d is -20, 0 or 20. It is halved at both ends of the curve and used in full at the
            // middle control points, so the three strands bulge apart and draw together again
            // under the star, which is painted afterwards to hide their ends.
            const double d = (k - 1) * 20;
            cairo_move_to(cr, 22, 136 + d * 0.5);
            cairo_curve_to(cr, 80, 140 + d, 130, 110 + d, 175, 80 + d * 0.5);
            inkedStroke(cr, hex(tail[k]), 16, Shade().flat().gloss(0.4));
        }
        star(cr, 182, 74, 52, 25, 5, -kPi / 2 + 0.25);
        paint(cr, hex(0xFFD23F), Shade().dark(0.3).gloss(0.6));
        sparkle(cr, 170, 60, 8);
        break;
    }
    }
}

void heartDesign(cairo_t* cr, int v) {
    switch (v) {
    case 0:
        heart(cr, 90, 86, 168);
        paint(cr, hex(0xE8283C), Shade().dark(0.3).gloss(0.7));
        sparkle(cr, 52, 48, 12);
        break;
    case 1: {
        const uint32_t c[3] = {0xFF6FA8, 0xE8283C, 0xB36BE0};
        for (int k = 0; k < 3; ++k) {
            // The widths are chosen so that the hearts meet: the left one spans 48 - 36 to 48 + 36
            // = 84, the middle one 130 - 46 = 84 to 176, and the right one starts at 212 - 36 =
            // 176. Changing a width or the step of 82 opens a gap or makes them overlap.
            const double w = k == 1 ? 92 : 72;
            heart(cr, 48 + k * 82, 56 + (k == 1 ? -2 : 6), w);
            paint(cr, hex(c[k]), Shade().dark(0.3).gloss(0.7));
        }
        break;
    }
    default:
        heart(cr, 90, 86, 168);
        paint(cr, hex(0xFF8FB8), Shade().dark(0.25).gloss(0.6));
        cuteFace(cr, 90, 82, 64, hex(0x7A1A3A));
        break;
    }
}

void candle(cairo_t* cr, double cx, double top, double bottom, double w, const Color& c, const Color& stripe) {
    // The flame has its lower end at top - 8 and is 44 high, so a caller needs 52 units free above
    // top. For the single candle with top 76 the tip is at y 24. The flame is drawn after the
    // wick, which reaches to top - 12, and so covers its end.
    auto body = [&] { roundedRect(cr, cx - w / 2, top, w, bottom - top, w * 0.22); };
    patterned(cr, body, c, [&] { stripesClip(cr, cx - w, top, cx + w, bottom, w * 0.28, 0.6, stripe); });
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, top - 12);
    stroke(cr, hex(0x3A2A20), 4);
    flame(cr, cx, top - 8, 44);
}

void candleDesign(cairo_t* cr, int v) {
    switch (v) {
    case 0: candle(cr, 45, 76, 222, 40, hex(0xFF8FB8), col::white); break;
    case 1:
        candle(cr, 50, 70, 222, 38, hex(0x4FC3F7), col::white);
        candle(cr, 122, 96, 222, 38, hex(0xFFD23F), hex(0xFF8A3D));
        break;
    default: {
        const uint32_t c[3] = {0x3CC35B, 0xB36BE0, 0xFF8A3D};
        for (int k = 0; k < 3; ++k)
            candle(cr, 45 + k * 65, 80 + (k == 1 ? -14 : 10), 192, 30, hex(c[k]), hex(0xFFF6D8));
        break;
    }
    }
}

void sprinkleDesign(cairo_t* cr, int v, Rng& rng) {
    // The angle grows by about the golden angle, 2.4 radians, so neighbours in the sequence land
    // far apart. The square root in the distance gives equal areas equal numbers of pieces. For 40
    // pieces d runs from 0.11 to 0.99, which keeps the centres within 108 by 58 of the middle.
    // Stars and hearts are larger, hence 22 pieces instead of 40.
    const int n = v == 2 ? 22 : 40;
    for (int k = 0; k < n; ++k) {
        // A round scatter, denser in the middle.
        const double a = k * 2.39996 + rng.range(-0.2, 0.2), d = std::sqrt((k + 0.5) / n);
        const double x = 130 + std::cos(a) * d * 108, y = 80 + std::sin(a) * d * 58;
        const Color c = hex(kParty[rng.integer(0, 5)]);
        // Saved undoes the shift and the turn at the end of each pass; without it the transforms
        // would pile up and carry the later pieces away.
        Saved s(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, kPi));
        if (v == 0) {
            roundedRect(cr, -11, -3.8, 22, 7.6, 3.8);
            paint(cr, c, Shade().dark(0.15).gloss(0.4).line(0.5));
        } else if (v == 1) {
            circle(cr, 0, 0, rng.range(5, 8));
            paint(cr, c, Shade().dark(0.2).gloss(0.6).line(0.5));
        } else if (k % 2) {
            star(cr, 0, 0, 13, 6, 5);
            paint(cr, c, Shade().dark(0.15).gloss(0.5).line(0.6));
        } else {
            heart(cr, 0, 0, 24);
            paint(cr, c, Shade().dark(0.15).gloss(0.5).line(0.6));
        }
    }
}

void eyesDesign(cairo_t* cr, int v) {
    switch (v) {
    case 0:
        // The left eye looks to the right and the right eye to the left, both downwards, which
        // makes the pair cross-eyed.
        googly(cr, 60, 62, 50, 0.6);
        googly(cr, 160, 60, 50, 2.2);
        break;
    case 1:
        googly(cr, 46, 62, 36, -0.5);
        googly(cr, 128, 56, 48, 1.2);
        googly(cr, 212, 64, 32, 3.6);
        break;
    default:
        for (int k = 0; k < 5; ++k) {
            // Five lashes at 1.2, 1.35, 1.5, 1.65 and 1.8 pi, even about 1.5 pi, which is straight
            // up. They start on the rim at 58 and reach 76. The eye is drawn over them afterwards
            // and hides their inner ends.
            const double a = kPi * (1.2 + 0.15 * k);
            cairo_move_to(cr, 75 + std::cos(a) * 58, 92 + std::sin(a) * 58);
            cairo_line_to(cr, 75 + std::cos(a) * 76, 92 + std::sin(a) * 76);
        }
        stroke(cr, hex(0x2A2030), 7);
        googly(cr, 75, 92, 58, 0.9);
        break;
    }
}

void smileyDesign(cairo_t* cr, int v) {
    const double cx = 85, cy = 85, r = 76;
    const Color ink = hex(0x4A2410);
    const uint32_t c[3] = {0xFFD23F, 0xFFA43A, 0xFF8FB8};
    circle(cr, cx, cy, r);
    // c and the branches below are tied to v from 0 to 2, and the face disc is shared. What
    // follows is placed by fractions of r around the same centre.
    paint(cr, hex(c[v]), Shade().dark(0.3).gloss(0.6));
    if (v == 0) {
        cuteFace(cr, cx, cy, r, ink);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + r * 0.05, r * 0.42, 0.15 * kPi, 0.85 * kPi);
        stroke(cr, ink, r * 0.08);
        return;
    }
    if (v == 1) {
        // Winking, tongue out.
        ellipse(cr, cx - r * 0.34, cy - r * 0.16, r * 0.11, r * 0.16);
        fill(cr, ink);
        cairo_new_sub_path(cr);
        // An arc from 1.1 to 1.9 pi lies in the upper half of its circle, so the closed eye curves
        // upwards. The tongue comes after the mouth line so that it hangs over it.
        cairo_arc(cr, cx + r * 0.34, cy - r * 0.08, r * 0.14, 1.1 * kPi, 1.9 * kPi);
        stroke(cr, ink, r * 0.08);
        cairo_move_to(cr, cx - r * 0.4, cy + r * 0.28);
        cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.5, cx + r * 0.2, cy + r * 0.5, cx + r * 0.4, cy + r * 0.28);
        stroke(cr, ink, r * 0.08);
        ellipse(cr, cx + r * 0.1, cy + r * 0.52, r * 0.16, r * 0.2);
        paint(cr, hex(0xFF5C7A), Shade().flat().line(0.7));
        return;
    }
    // Heart eyes and a big open smile.
    for (double s : {-1.0, 1.0}) {
        heart(cr, cx + s * r * 0.34, cy - r * 0.16, r * 0.36);
        paint(cr, hex(0xE8283C), Shade().dark(0.1).gloss(0.5).line(0.6));
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - r * 0.42, cy + r * 0.18);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.7, cx + r * 0.3, cy + r * 0.7, cx + r * 0.42, cy + r * 0.18);
    cairo_close_path(cr);
    paint(cr, hex(0x8A1A2A), Shade().flat().ink(ink));
}

void crownDesign(cairo_t* cr, int v) {
    if (v == 0) {
        // The outline goes round once from the lower left over four points to the lower right. The
        // band, the knobs and the jewels follow as layers on top, so the band hides the straight
        // lower edge of the outline.
        std::vector<Pt> p = {{20, 138}, {14, 44}, {62, 86}, {88, 24}, {110, 80}, {132, 24}, {158, 86},
                             {206, 44}, {200, 138}};
        roundedPolygon(cr, p, 8);
        paint(cr, hex(0xF9C22E), Shade().dark(0.3).gloss(0.6));
        roundedRect(cr, 18, 110, 184, 30, 8);
        paint(cr, hex(0xF0A81E), Shade().dark(0.2).gloss(0.4));
        // The knobs sit 4 units above the corners of the outline, because rounding the corners
        // pulls the visible points inwards.
        for (const Pt& q : {Pt{14, 40}, Pt{88, 20}, Pt{132, 20}, Pt{206, 40}}) {
            circle(cr, q.x, q.y, 10);
            glossy(cr, hex(0xFFF1A8));
        }
        const uint32_t g[3] = {0xE8283C, 0x2E9BF0, 0x3CC35B};
        for (int k = 0; k < 3; ++k) {
            ellipse(cr, 60 + k * 50, 125, 12, 9);
            glossy(cr, hex(g[k]));
        }
        return;
    }
    if (v == 1) {
        // A tiara: a thin band with curls and a heart in the middle.
        cairo_new_sub_path(cr);
        // The band is a shallow arc of a large circle: centre (115, 330) and radius 240 put its
        // highest point at y 90, while its ends at 1.38 and 1.62 pi drop to about y 107. The curls
        // below use the same centre and radius to find their feet on it, so these numbers have to
        // change together.
        cairo_arc(cr, 115, 330, 240, kPi * 1.38, kPi * 1.62);
        inkedStroke(cr, hex(0xE6E9F2), 14, Shade().dark(0.2).gloss(0.6).ink(hex(0x4A4A66)));
        for (int k = -2; k <= 2; ++k) {
            // The middle place is kept free for the heart. The other four are at about x 39, 77,
            // 153 and 191.
            if (k == 0) continue;
            const double a = kPi * 1.5 + k * 0.16, x = 115 + std::cos(a) * 240, y = 330 + std::sin(a) * 240;
            cairo_new_sub_path(cr);
            // The curl starts at its lowest point, y - 4, which lies within the band, and runs up
            // the left side and over the top to just past the right. The pearl sits at its highest
            // point.
            cairo_arc(cr, x, y - 18, 14, kPi * 0.5, kPi * 2.2);
            inkedStroke(cr, hex(0xE6E9F2), 8, Shade().flat().gloss(0.5).ink(hex(0x4A4A66)));
            circle(cr, x, y - 34, 6);
            glossy(cr, hex(0xFF8FB8));
        }
        heart(cr, 115, 58, 62);
        paint(cr, hex(0xFF4B9B), Shade().dark(0.3).gloss(0.8).ink(hex(0x4A4A66)));
        return;
    }
    // A silver crown with three round points and blue jewels.
    std::vector<Pt> p = {{26, 150}, {22, 60}, {64, 92}, {100, 34}, {136, 92}, {178, 60}, {174, 150}};
    roundedPolygon(cr, p, 22);
    paint(cr, hex(0xCBD5E4), Shade().dark(0.35).gloss(0.8).ink(hex(0x3A4460)));
    for (const Pt& q : {Pt{24, 58}, Pt{100, 30}, Pt{176, 58}}) {
        circle(cr, q.x, q.y, 14);
        glossy(cr, hex(0x4FC3F7));
    }
    roundedRect(cr, 24, 120, 152, 26, 8);
    paint(cr, hex(0x7A4FD0), Shade().dark(0.2).gloss(0.4));
}

void umbrellaDesign(cairo_t* cr, int v) {
    Saved s(cr);
    // Moving to (110, 115), turning and moving back tilts everything that follows about the middle
    // of the 220 by 230 picture. With y down, a negative angle leans the top to the left, here by
    // about 12.6 degrees.
    cairo_translate(cr, 110, 115);
    cairo_rotate(cr, -0.22);
    cairo_translate(cr, -110, -115);
    cairo_move_to(cr, 110, 80);
    cairo_line_to(cr, 110, 214);
    inkedStroke(cr, hex(0xF0D098), 8, Shade().flat().ink(hex(0x6A4A22)));
    const int n = 8;
    const uint32_t pairs[3][2] = {{0xFF6FA8, 0xFFFFFF}, {0x2E9BF0, 0xFFD23F}, {0, 0}};
    const double cx = 110, cy = 110, R = 98;
    // One closed outline: eight curves from the left rim over the top to the right, at angles from
    // pi to 2 pi, then four scallops back to the left. The scallops are R / 2 = 49 wide, and four
    // of them cover the full width of 196, so the last one ends where the path began.
    auto canopy = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - R, cy);
        for (int k = 0; k < n; ++k) {
            const double a0 = kPi + kPi * k / n, a1 = kPi + kPi * (k + 1) / n;
            const double am = (a0 + a1) / 2;
            cairo_curve_to(cr, cx + std::cos(a0) * R * 0.9, cy + std::sin(a0) * R * 0.9 + 0,
                           cx + std::cos(am) * R * 1.0, cy + std::sin(am) * R * 1.0,
                           cx + std::cos(a1) * R, cy + std::sin(a1) * R);
        }
        // The scalloped lower edge.
        for (int k = 0; k < 4; ++k) {
            const double xa = cx + R - k * R / 2, xb = xa - R / 2;
            cairo_curve_to(cr, xa - R * 0.1, cy - 14, xb + R * 0.1, cy - 14, xb, cy);
        }
        cairo_close_path(cr);
    };
    patterned(cr, canopy, col::white, [&] {
        for (int k = 0; k < n; ++k) {
            const double a0 = kPi + kPi * k / n, a1 = kPi + kPi * (k + 1) / n;
            cairo_move_to(cr, cx, cy);
            // The wedges reach 1.3 R, well beyond the canopy, so that their straight outer edges
            // are cut off by its shape and leave no white slivers at the rim. They are filled one
            // by one because the colour changes. In variant 2 the six party colours are used, and
            // wedges 6 and 7 start again with the first two.
            cairo_line_to(cr, cx + std::cos(a0) * R * 1.3, cy + std::sin(a0) * R * 1.3);
            cairo_line_to(cr, cx + std::cos(a1) * R * 1.3, cy + std::sin(a1) * R * 1.3);
            cairo_close_path(cr);
            fill(cr, v == 2 ? hex(kParty[k % 6]) : hex(pairs[v][k % 2]));
        }
    }, Shade().ink(hex(0x3A2030)).gloss(0.5));
    for (int k = 1; k < n; ++k) {
        const double a = kPi + kPi * k / n;
        // The seven ribs lie on the borders between wedges and stop at 0.96 R, short of the
        // outline. They are gathered into one path and stroked once, so the place where they meet
        // is painted a single time.
        cairo_move_to(cr, cx, cy - R * 0.02);
        cairo_line_to(cr, cx + std::cos(a) * R * 0.96, cy + std::sin(a) * R * 0.96);
    }
    stroke(cr, hex(0x3A2030), OL() * 0.5, 0.6);
    circle(cr, cx, cy - R + 2, 7);
    glossy(cr, hex(0xFFC83D));
}

void balloonShape(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // rx only sets the control points; the curve itself is at its widest about 0.92 rx from the
    // middle. The top and the lower end do lie on it, at cy - ry and cy + ry, and balloon relies
    // on the latter when it places the knot.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 1.35, cy - ry, cx + rx * 1.1, cy + ry * 0.7, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 1.1, cy + ry * 0.7, cx - rx * 1.35, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

void balloon(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& c, double sx, double sy,
             bool heartShaped = false) {
    // String, knot and body are drawn in this order, so the body covers the top of the knot and
    // the knot covers the start of the string. The string swings first right and then left, by
    // control points 18 to either side, and ends at (sx, sy).
    cairo_move_to(cr, cx, cy + ry + 8);
    cairo_curve_to(cr, cx + 18, cy + ry + 40, cx - 18, sy - 50, sx, sy);
    stroke(cr, hex(0x5A4A5A), 3.5);
    roundedPolygon(cr, {{cx, cy + ry - 2}, {cx + 9, cy + ry + 12}, {cx - 9, cy + ry + 12}}, 3);
    paint(cr, c, Shade().flat().line(0.7));
    if (heartShaped)
        heart(cr, cx, cy + 4, rx * 2.3);
    else
        balloonShape(cr, cx, cy, rx, ry);
    glossy(cr, c);
    ellipse(cr, cx - rx * 0.4, cy - ry * 0.45, rx * 0.16, ry * 0.24);
    fill(cr, col::white, 0.75);
}

void balloonDesign(cairo_t* cr, int v) {
    switch (v) {
    case 0: balloon(cr, 65, 78, 52, 66, hex(0xE8283C), 66, 246); break;
    case 1:
        // The three strings end at the same point, (110, 256), which makes a bunch. The pink
        // balloon is drawn last and stands in front of the other two.
        balloon(cr, 56, 96, 42, 54, hex(0x2E9BF0), 110, 256);
        balloon(cr, 164, 96, 42, 54, hex(0xFFC83D), 110, 256);
        balloon(cr, 110, 66, 46, 58, hex(0xFF6FA8), 110, 256);
        break;
    default: balloon(cr, 70, 80, 54, 60, hex(0xB36BE0), 70, 246, true); break;
    }
}

void confettiDesign(cairo_t* cr, int v, Rng& rng) {
    if (v == 1) {
        // A party popper: a striped cone bursting with confetti and streamers.
        for (int k = 0; k < 4; ++k) {
            const double a = -1.25 + k * 0.28;
            cairo_move_to(cr, 92, 138);
            cairo_curve_to(cr, 92 + std::cos(a) * 45, 138 + std::sin(a) * 45 - 16,
                           92 + std::cos(a) * 85 + 16, 138 + std::sin(a) * 85,
                           92 + std::cos(a) * 108, 138 + std::sin(a) * 108);
            // The colour index (k * 2 + 1) % 6 runs 1, 3, 5, 1, so that streamers next to each
            // other differ.
            inkedStroke(cr, hex(kParty[(k * 2 + 1) % 6]), 7, Shade().flat().gloss(0.4).line(0.6));
        }
        for (int k = 0; k < 22; ++k) {
            const double a = rng.range(-1.45, 0.05), d = rng.range(44, 112);
            Saved s(cr);
            cairo_translate(cr, 92 + std::cos(a) * d, 138 + std::sin(a) * d);
            cairo_rotate(cr, rng.range(0, kPi));
            if (k % 3 == 0)
                star(cr, 0, 0, 11, 5, 5);
            else
                roundedRect(cr, -7, -7, 14, 14, 3);
            paint(cr, hex(kParty[k % 6]), Shade().dark(0.15).gloss(0.4).line(0.55));
        }
        Saved s(cr);
        cairo_translate(cr, 70, 160);
        cairo_rotate(cr, -kPi / 4);
        auto cone = [&] { roundedPolygon(cr, {{-34, -40}, {34, -40}, {0, 70}}, 8); };
        patterned(cr, cone, hex(0xFFC83D), [&] { stripesClip(cr, -60, -50, 60, 80, 10, 0.5, hex(0xFF4B6B)); });
        ellipse(cr, 0, -40, 34, 10);
        paint(cr, hex(0xFFE48A), Shade().flat().line(0.8));
        return;
    }
    if (v == 2) {
        for (int k = 0; k < 7; ++k) {
            // Even streamers start from a row at y 44 and odd ones from 94, with a shake of up to
            // 6 either way. A streamer spans y - 22 to y + 38, so the lowest possible end is 94 +
            // 6 + 38 = 138 in a picture 160 high.
            const double x = 30 + k * 38 + rng.range(-6, 6), y = 44 + (k % 2) * 50 + rng.range(-6, 6);
            std::vector<Pt> p;
            for (int j = 0; j <= 24; ++j) {
                // t goes from 0 to 1 in 24 steps. The sine makes two full waves over that, so
                // there are 12 points to a wave, and t * 14 lets the streamer drift to the right
                // as it falls.
                const double t = j / 24.0;
                p.push_back({x + std::sin(t * 4 * kPi) * 12 + t * 14, y - 22 + t * 60});
            }
            cairo_new_path(cr);
            smoothOpen(cr, p);
            inkedStroke(cr, hex(kParty[k % 6]), 8, Shade().flat().gloss(0.4).line(0.6));
        }
        return;
    }
    for (int k = 0; k < 34; ++k) {
        // The margin of 24 keeps turned pieces inside the picture: a strip of 28 by 10 reaches
        // about 15 from its centre at any angle.
        const double x = rng.range(24, 276), y = rng.range(24, 136);
        Saved s(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, kPi));
        const Color c = hex(kParty[k % 6]);
        if (v == 0) {
            if (k % 3)
                roundedRect(cr, -9, -9, 18, 18, 3);
            else
                roundedRect(cr, -14, -5, 28, 10, 3);
        } else {
            circle(cr, 0, 0, rng.range(7, 11));
        }
        paint(cr, c, Shade().dark(0.15).gloss(0.4).line(0.55));
    }
}

void blockDesign(cairo_t* cr, int v) {
    const uint32_t c[3] = {0xE8283C, 0x2E9BF0, 0x3CC35B};
    const char* letter[3] = {"A", "B", "C"};
    const Color base = hex(c[v]);
    // The lid and the right side come first, and the rounded front is drawn over the edges they
    // share with it. The corners (110, 44) and (140, 12) appear in both faces and have to stay the
    // same, or the block comes apart. A lighter lid and a darker side give the depth.
    roundedPolygon(cr, {{12, 44}, {42, 12}, {140, 12}, {110, 44}}, 6);
    paint(cr, base.lighter(0.35), Shade().flat());
    roundedPolygon(cr, {{110, 44}, {140, 12}, {140, 112}, {110, 144}}, 6);
    paint(cr, base.darker(0.2), Shade().flat());
    roundedRect(cr, 12, 44, 98, 100, 10);
    paint(cr, base, Shade().dark(0.2).gloss(0.4));
    roundedRect(cr, 22, 54, 78, 80, 8);
    paint(cr, hex(0xFFF8E8), Shade().flat().line(0.6));
    WordStyle ws;
    ws.top = base.lighter(0.15);
    ws.bottom = base.darker(0.1);
    ws.ink = base.ink();
    ws.rim = false;
    ws.outline = 0.08;
    wordArt(cr, letter[v], 61, 96, 70, 70, ws);
}

void numberDesign(cairo_t* cr, int v) {
    const uint32_t c[3] = {0x2E9BF0, 0xFF6FA8, 0x3CC35B};
    const char* digit[3] = {"3", "5", "7"};
    WordStyle ws;
    ws.top = hex(c[v]).lighter(0.3);
    ws.bottom = hex(c[v]);
    ws.ink = hex(c[v]).ink();
    ws.rim = true;
    ws.outline = 0.07;
    // The wick and the flame come before the digit, so the digit covers the lower end of the wick.
    // The flame stands on y 66 and is 50 high, which puts its tip at y 16.
    cairo_move_to(cr, 75, 86);
    cairo_line_to(cr, 75, 62);
    stroke(cr, hex(0x3A2A20), 4);
    flame(cr, 75, 66, 50);
    wordArt(cr, digit[v], 75, 140, 130, 120, ws);
}

// Costume ears on a headband, worn by the hot dog: the band arches from end to end.
void earsDesign(cairo_t* cr, int v, int h) {
    // The band is a parabola with its highest point at x 150 and its ends at x 24 and 276, where u
    // is -1 and 1. For the cat ears h is 200, so top is 100 and bottom is min(188, 160) = 160. The
    // ears, at 82 from the middle, then stand on y 125, and with another height they move along
    // with the band.
    const double top = h * 0.5, bottom = std::min(h - 12.0, top + 60);
    auto bandY = [&](double x) { const double u = (x - 150) / 126; return top + (bottom - top) * u * u; };
    for (double s : {-1.0, 1.0}) {
        const double x = 150 + s * 82, yb = bandY(x);
        if (v == 0) {
            // Cat ears.
            roundedPolygon(cr, {{x - 54, yb + 6}, {x + s * 12, 8}, {x + 50, yb + 2}}, 16);
            paint(cr, hex(0xFF9A30));
            roundedPolygon(cr, {{x - 28, yb - 6}, {x + s * 9, 46}, {x + 26, yb - 8}}, 10);
            paint(cr, hex(0xFFB3C6), Shade().flat().line(0.6));
        } else if (v == 1) {
            // Bunny ears.
            Saved t(cr);
            // Moving to the foot and then turning makes the ear lean outwards about its own foot.
            // The ellipse reaches 4 units below that point, so its end is hidden by the band,
            // which is 16 wide.
            cairo_translate(cr, x, yb);
            cairo_rotate(cr, s * 0.16);
            ellipse(cr, 0, -68, 30, 72);
            paint(cr, hex(0xFFFFFF), Shade().dark(0.2).ink(hex(0x5A4A5A)));
            ellipse(cr, 0, -66, 15, 54);
            paint(cr, hex(0xFFB3C6), Shade().flat().line(0.6).ink(hex(0x5A4A5A)));
        } else {
            // Round bear ears.
            circle(cr, x, yb - 26, 50);
            paint(cr, hex(0x9A6034));
            circle(cr, x, yb - 22, 27);
            paint(cr, hex(0xE8B88A), Shade().flat().line(0.6));
        }
    }
    // The band follows the ears so that it covers their lower ends. cairo_line_to without a
    // current point acts as a move, so after cairo_new_path the loop needs no separate first step.
    cairo_new_path(cr);
    for (int k = 0; k <= 40; ++k) {
        const double x = 24 + 252 * k / 40.0;
        cairo_line_to(cr, x, bandY(x));
    }
    const uint32_t band[3] = {0x4A3A4A, 0xFF6FA8, 0x6A3E1E};
    inkedStroke(cr, hex(band[v]), 16, Shade().dark(0.2).gloss(0.5));
}

void glitterDesign(cairo_t* cr, int v, Rng& rng) {
    const uint32_t c[3][2] = {{0xFFD23F, 0xFFF1A8}, {0x9ED8FF, 0xFFFFFF}, {0xFF8FD0, 0xFFD6EE}};
    for (int k = 0; k < 16; ++k) {
        // The first four stars are the large ones and are drawn below the small ones. The ranges
        // for x and y depend on r and leave 8 units to the edge: a star of radius 34 gets x from
        // 42 to 238 and y from 42 to 118. That is why r has to be drawn first.
        const double r = k < 4 ? rng.range(26, 34) : rng.range(10, 20);
        const double x = rng.range(r + 8, 280 - r - 8), y = rng.range(r + 8, 160 - r - 8);
        sparkStar(cr, x, y, r, hex(c[v][k % 2]));
    }
    for (int k = 0; k < 24; ++k) {
        circle(cr, rng.range(12, 268), rng.range(12, 148), rng.range(2.5, 4.5));
        fill(cr, hex(c[v][0]).lighter(0.3));
    }
}

void moustacheDesign(cairo_t* cr, int v) {
    // The right half, from the middle of the top edge outwards and back along the bottom.
    static const std::vector<Pt> halves[3] = {
        {{0, 28}, {40, 16}, {80, 28}, {106, 18}, {118, 2}, {114, 28}, {82, 56}, {40, 62}, {0, 48}},   // curly
        {{0, 30}, {36, 22}, {70, 30}, {86, 34}, {80, 46}, {44, 50}, {0, 44}},                         // handlebar
        {{0, 22}, {40, 14}, {82, 30}, {110, 62}, {98, 80}, {60, 70}, {0, 56}},                        // droopy
    };
    // Static data, built on the first call and shared by later ones, so it is read by reference
    // here and must not be changed. A half has to begin and end at x = 0, since the mirroring
    // below relies on these two points lying on the middle line.
    const std::vector<Pt>& h = halves[v];
    std::vector<Pt> p;
    for (const Pt& q : h) p.push_back({120 + q.x * 0.9, q.y + 8});
    // The mirrored half runs backwards from the last point but one to point 1. The first and last
    // points are left out because they lie on the middle line and are in p already; a second copy
    // would put a kink in the smooth curve. With nine points k goes from 7 down to 1, which gives
    // 9 + 7 = 16.
    for (size_t k = h.size() - 1; k-- > 1;) p.push_back({120 - h[k].x * 0.9, h[k].y + 8});
    smoothClosed(cr, p);
    const uint32_t c[3] = {0x7A4522, 0x3A3438, 0xE0782E};
    const Color hair = hex(c[v]);
    if (v == 1) {
        // The handlebar's curled tips, behind the moustache.
        for (double s : {-1.0, 1.0}) {
            cairo_new_path(cr);
            for (int k = 0; k <= 40; ++k) {
                // The tip is a spiral of 0.8 of a turn, and its radius shrinks from 14 to 6. Its
                // centre is 90 to the side of the middle, and s mirrors it.
                const double t = k / 40.0, a = kPi * (1.25 + 1.6 * t), r = 14 - 8 * t;
                cairo_line_to(cr, 120 + s * (90 + std::cos(a) * r), 30 - std::sin(a) * r);
            }
            inkedStroke(cr, hair, 11, Shade().flat().gloss(0.3));
        }
        // Drawing the tips has replaced the current path, so the outline is built a second time
        // before it is painted.
        smoothClosed(cr, p);
    }
    paint(cr, hair, Shade().dark(0.3).gloss(0.35));
    // A few strands of hair, fanning out from the middle.
    if (v == 1) return;
    for (double s : {-1.0, 1.0})
        for (int k = 0; k < 4; ++k) {
            // The strands start from the height of the second outline point, so they follow the
            // shape of the variant: the first strand is at y 40 for the curly one and at 38 for
            // the droopy one. The eight strands share one path and are stroked together.
            const double x = 120 + s * (18 + k * 20), y = h[1].y + 24 + k * 2;
            cairo_move_to(cr, x - s * 4, y - 6);
            cairo_curve_to(cr, x + s * 2, y, x + s * 6, y + 8, x + s * 12, y + 12);
        }
    stroke(cr, hair.lighter(0.35), 3.5, 0.8);
}

void bowDesign(cairo_t* cr, int v) {
    const Color c = hex(v == 0 ? 0xE8283C : v == 1 ? 0xFF6FA8 : 0x2E9BF0);
    // The ribbon tails belong to the first two variants and reach down to y 116, hence their
    // taller picture. They are drawn first, and the loops and the knot cover their upper ends.
    if (v < 2) {
        for (double s : {-1.0, 1.0}) {
            roundedPolygon(cr, {{100 + s * 20, 72}, {100 + s * 44, 112}, {100 + s * 30, 116}, {100 + s * 4, 80}}, 6);
            paint(cr, c.darker(0.1));
        }
    }
    auto wings = [&] {
        // Both loops go into one path as two closed sub-paths, so the pattern runs across them as
        // a whole. They meet in the point (100, 56), which the knot hides later.
        for (double s : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 100, 56);
            if (v < 2) {
                cairo_curve_to(cr, 100 + s * 60, -6, 100 + s * 116, 30, 100 + s * 80, 84);
            } else {
                cairo_line_to(cr, 100 + s * 92, 14);
                cairo_line_to(cr, 100 + s * 92, 96);
            }
            cairo_curve_to(cr, 100 + s * 60, 94, 100 + s * 30, 70, 100, 56);
            cairo_close_path(cr);
        }
    };
    patterned(cr, wings, c, [&] {
        if (v == 1) {
            for (int a = 0; a < 10; ++a)
                for (int b = 0; b < 5; ++b) circle(cr, 8 + a * 20 + (b % 2) * 10, 8 + b * 22, 5);
            fill(cr, col::white);
        } else if (v == 2) {
            stripesClip(cr, 0, 0, 200, 110, 12, 0.8, hex(0xFFD23F));
        }
    });
    roundedRect(cr, 84, 38, 32, 38, 10);
    paint(cr, c.darker(0.12));
}

void partyHatDesign(cairo_t* cr, int v) {
    const uint32_t base[3] = {0x2E9BF0, 0xFF6FA8, 0x3CC35B};
    auto cone = [&] { roundedPolygon(cr, {{16, 184}, {75, 36}, {134, 184}}, 10); };
    patterned(cr, cone, hex(base[v]), [&] {
        if (v == 0) {
            stripesClip(cr, 0, 20, 150, 200, 14, 0.7, hex(0xFFD23F));
        } else if (v == 1) {
            for (int k = 0; k < 14; ++k) {
                // The remainders scatter the dots without a generator. The first sits at (30, 70),
                // the next at (67, 93), and the fourth at (41, 139), since 111 % 100 = 11 and 69 %
                // 110 = 69. As 37 and 100 share no factor, the 14 x values differ.
                circle(cr, 30 + (k * 37) % 100, 70 + (k * 23) % 110, 7);
            }
            fill(cr, col::white);
        } else {
            for (const Pt& q : {Pt{75, 90}, Pt{52, 150}, Pt{100, 140}}) {
                star(cr, q.x, q.y, 14, 6, 5);
                fill(cr, hex(0xFFD23F));
            }
        }
    });
    std::vector<Pt> trim;
    // Thirteen points from x 14 to 136.4 swing between y 188 and 174. With an even number of steps
    // the zigzag begins and ends low, which makes both corners of the hat look alike.
    for (int k = 0; k <= 12; ++k) trim.push_back({14 + k * 10.2, 182.0 + (k % 2 ? -8 : 6)});
    cairo_move_to(cr, trim[0].x, trim[0].y);
    for (const Pt& q : trim) cairo_line_to(cr, q.x, q.y);
    inkedStroke(cr, col::white, 9, Shade().flat().ink(hex(0x3A2A40)));
    // Seven spokes from one point make the pompom. It is centred at y 30, above the cone's corner
    // at 36, and is drawn last so that it covers the tip.
    for (int k = 0; k < 7; ++k) {
        const double a = 2 * kPi * k / 7;
        cairo_move_to(cr, 75, 30);
        cairo_line_to(cr, 75 + std::cos(a) * 22, 30 + std::sin(a) * 22);
    }
    inkedStroke(cr, v == 0 ? hex(0xFF4B6B) : hex(0xFFD23F), 8, Shade().flat().line(0.6));
}

void lollipopDesign(cairo_t* cr, int v) {
    // The stick starts at y 110, inside the sweet, which is drawn over it, so no gap can show
    // between the two.
    cairo_move_to(cr, 65, 110);
    cairo_line_to(cr, 65, 224);
    inkedStroke(cr, col::white, 10, Shade().flat().ink(hex(0x5A4A5A)));
    const double cx = 65, cy = 62, r = 56;
    if (v == 2) {
        heart(cr, cx, cy, 118);
        paint(cr, hex(0xFF6FA8), Shade().dark(0.3).gloss(0.7));
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - 4, 22, 0, kPi * 1.5);
        stroke(cr, col::white, 7, 0.85);
        return;
    }
    patterned(cr, [&] { circle(cr, cx, cy, r); }, v == 0 ? col::white : hex(0xFF4B6B), [&] {
        if (v == 0) {
            cairo_new_path(cr);
            // Three turns while the radius grows from 0 to 56, so the turns are 18.7 apart. The
            // stroke of 14 leaves a white band of about 4.7 between them. A wider stroke would
            // soon close it.
            for (int k = 0; k <= 200; ++k) {
                const double t = k / 200.0, a = t * 6 * kPi;
                cairo_line_to(cr, cx + std::cos(a) * r * t, cy + std::sin(a) * r * t);
            }
            stroke(cr, hex(0xE8283C), 14);
        } else {
            // The discs go from large to small, with radii from 56 down to 9.3. In the other order
            // the largest would cover the rest.
            for (int k = 5; k >= 0; --k) {
                circle(cr, cx, cy, r * (k + 1) / 6.0);
                fill(cr, hex(kParty[k]));
            }
        }
    }, Shade().ink(hex(0x4A2030)).gloss(0.7));
}

void sweetDesign(cairo_t* cr, int v) {
    const uint32_t wrap[3] = {0xE8283C, 0x2E9BF0, 0x3CC35B};
    const Color c = hex(wrap[v]);
    for (double s : {-1.0, 1.0}) {
        // The wrapper ends reach inwards to 44 from the middle, exactly the radius of the round
        // body, and are drawn before it. The oval body is 56 wide to each side and overlaps them.
        roundedPolygon(cr, {{100 + s * 44, 55}, {100 + s * 92, 18}, {100 + s * 82, 55}, {100 + s * 92, 92}}, 6);
        paint(cr, c.lighter(0.15), Shade().dark(0.2).gloss(0.4));
    }
    auto body = [&] {
        if (v == 1)
            ellipse(cr, 100, 55, 56, 40);
        else
            circle(cr, 100, 55, 44);
    };
    patterned(cr, body, c, [&] {
        if (v == 1) stripesClip(cr, 30, 0, 170, 110, 12, 0.9, col::white);
        if (v == 2) {
            star(cr, 100, 56, 26, 11, 5);
            fill(cr, hex(0xFFD23F));
        }
    }, Shade().gloss(0.8));
}

void flowerDesign(cairo_t* cr, int v) {
    const double cx = 85, cy = 85;
    if (v == 0) {
        for (int k = 0; k < 12; ++k) {
            Saved s(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, 2 * kPi * k / 12);
            // A petal runs from 20 to 80 along its turned axis. The yellow disc of radius 28
            // covers the inner ends where the petals overlap.
            ellipse(cr, 50, 0, 30, 12);
            paint(cr, col::white, Shade().dark(0.15).gloss(0.2).ink(hex(0x5A4A3A)));
        }
        circle(cr, cx, cy, 28);
        paint(cr, hex(0xFFC83D));
        return;
    }
    if (v == 1) {
        for (int k = 0; k < 5; ++k) {
            // Subtracting pi/2 puts the first petal straight up, so the flower is even from left
            // to right around the face.
            const double a = 2 * kPi * k / 5 - kPi / 2;
            circle(cr, cx + std::cos(a) * 42, cy + std::sin(a) * 42, 36);
            paint(cr, hex(0xFF6FA8), Shade().dark(0.25).gloss(0.5));
        }
        circle(cr, cx, cy, 26);
        paint(cr, hex(0xFFA43A));
        cuteFace(cr, cx, cy + 2, 26, hex(0x5A2410));
        return;
    }
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * kPi * k / 16;
        Saved s(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // The petals start at 30, inside the brown disc of radius 36, and their corners at 80 stay
        // 5 units from the edge of the picture.
        roundedPolygon(cr, {{30, -12}, {80, 0}, {30, 12}}, 5);
        paint(cr, hex(0xFFCE1F), Shade().dark(0.2).gloss(0.3));
    }
    circle(cr, cx, cy, 36);
    paint(cr, hex(0x7A4A22));
    for (int k = 0; k < 14; ++k) {
        // Turning by 2.4 radians a step spreads the seeds as in a real flower head. The distance
        // grows from 6 to 20.4 for the last one, so they stay well inside the disc.
        const double a = k * 2.4, d = 6 + 4 * std::sqrt(k);
        circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 3);
        fill(cr, hex(0x4A2A12));
    }
}

void cloud(cairo_t* cr, double cx, double cy, double s) {
    auto path = [&] {
        circle(cr, cx - s * 0.5, cy + s * 0.1, s * 0.42);
        circle(cr, cx, cy - s * 0.15, s * 0.55);
        circle(cr, cx + s * 0.52, cy + s * 0.12, s * 0.4);
    };
    // The circles overlap, so an ordinary outline would show the arcs inside the cloud. The path
    // is therefore stroked first at twice the line width and then filled without an outline: the
    // fill hides the inner half of the stroke and the arcs inside, and one line width remains
    // around the whole. The path has to be built again because the stroke uses it up.
    path();
    stroke(cr, hex(0x4A5A7A), 2 * OL());
    path();
    paint(cr, col::white, Shade().noOutline().dark(0.15).gloss(0));
}

// Three rainbows of three shapes: the arch between two clouds, a heart of pastel bands with
// sparkles, and a rainbow ring round a smiling cloud.
void rainbowDesign(cairo_t* cr, int v) {
    const uint32_t bright[6] = {0xFF4B4B, 0xFF9A2E, 0xFFE14D, 0x3CC35B, 0x2E9BF0, 0x9B5BE0};
    const uint32_t pastel[4] = {0xFFA3B8, 0xFFE08A, 0xA8E6A0, 0x9FD4FF};
    const Color ink = hex(0x3A2A40);
    if (v == 1) {
        // A heart filled with level bands, top to bottom.
        const double cx = 100, cy = 100, w = 176;
        {
            Saved s(cr);
            heart(cr, cx, cy, w);
            cairo_clip(cr);
            // Four bands of 43 units from y 14 to 186. Each is filled one unit too high so that no
            // seam shows, and the next band paints over the surplus.
            const double top = 14, band = (186 - top) / 4;
            for (int k = 0; k < 4; ++k) {
                cairo_rectangle(cr, 0, top + band * k, 200, band + 1);
                fill(cr, hex(pastel[k]));
            }
            ellipse(cr, cx - 40, cy - 44, 22, 12);
            fill(cr, col::white, 0.45);
        }
        // The inner block has ended, and with it the clip, before the outline is drawn; inside the
        // clip the outer half of the line would be lost. cairo_clip has also cleared the path, so
        // the heart is built again.
        heart(cr, cx, cy, w);
        stroke(cr, ink, OL());
        sparkStar(cr, 178, 26, 14, hex(0xFFD23F));
        sparkStar(cr, 22, 30, 11, hex(0xFFD23F));
        return;
    }
    if (v == 2) {
        // A ring of the six bands with a cloud in the middle.
        const double c = 110, band = 11, R = 100;
        for (int k = 0; k < 6; ++k) {
            // R - band * k is the middle of a stroke, so the bands run from 105.5 at the outside
            // to 39.5 at the inside. The two outlines lie on these edges: 100 + 5.5 and 100 -
            // 60.5. The extra unit of width closes the seams between bands.
            circle(cr, c, c, R - band * k);
            stroke(cr, hex(bright[k]), band + 1);
        }
        circle(cr, c, c, R + band / 2);
        stroke(cr, ink, OL());
        circle(cr, c, c, R - band * 5.5);
        stroke(cr, ink, OL());
        cloud(cr, c, c + 6, 30);
        cuteFace(cr, c, c + 4, 18, hex(0x3A3A5A));
        return;
    }
    const int n = 6;
    // R is again the middle of the outer band, so the edges of the arch are ro = 119.5 and ri =
    // 112 - 75 - 7.5 = 29.5. They have to follow n and band, or the outline leaves the colours.
    const double band = 15, R = 112;
    // The arch as one closed shape, so its feet end flat on the same line as the outline.
    const double cy = 146, ro = R + band / 2, ri = R - band * (n - 1) - band / 2;
    auto arch = [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 130, cy, ro, kPi, 2 * kPi);
        cairo_arc_negative(cr, 130, cy, ri, 2 * kPi, kPi);
        cairo_close_path(cr);
    };
    {
        Saved s(cr);
        arch();
        cairo_clip(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (int k = 0; k < n; ++k) {
            cairo_new_path(cr);
            // The bands run 0.1 radians past both feet. The clip cuts them off level at y 146, so
            // a foot cannot fall short of the outline.
            cairo_arc(cr, 130, cy, R - band * k, kPi - 0.1, 2 * kPi + 0.1);
            setColor(cr, hex(bright[k]));
            cairo_set_line_width(cr, band + 1);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 130, cy, R - band * 0.3, kPi * 1.15, kPi * 1.45);
        stroke(cr, col::white, band * 0.25, 0.45);
    }
    arch();
    stroke(cr, ink, OL());
    // The clouds come last and sit over the two feet of the arch.
    cloud(cr, 50, 128, 38);
    cloud(cr, 210, 128, 38);
}

void butterflyDesign(cairo_t* cr, int v) {
    const uint32_t c[3] = {0x4FA8F5, 0xFF9A2E, 0xFF8FC8};
    const Color wing = hex(c[v]);
    for (double s : {-1.0, 1.0}) {
        Saved t(cr);
        cairo_translate(cr, 100, 88);
        // With s = -1 the x axis is flipped, so one set of coordinates to the right of the body
        // gives both wings. The lower wing is drawn first and the upper one overlaps it.
        cairo_scale(cr, s, 1);
        auto upper = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 4, -6);
            cairo_curve_to(cr, 30, -80, 104, -82, 92, -26);
            cairo_curve_to(cr, 86, 4, 40, 10, 4, 4);
            cairo_close_path(cr);
        };
        auto lower = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 4, 6);
            cairo_curve_to(cr, 50, 6, 82, 30, 66, 60);
            cairo_curve_to(cr, 52, 84, 14, 60, 4, 14);
            cairo_close_path(cr);
        };
        lower();
        paint(cr, wing.darker(0.1), Shade().dark(0.2).gloss(0.3));
        upper();
        paint(cr, wing, Shade().dark(0.2).gloss(0.5));
        if (v == 0) {
            circle(cr, 58, -36, 14);
            paint(cr, wing.lighter(0.6), Shade().flat().line(0.5));
            circle(cr, 42, 40, 9);
            paint(cr, wing.lighter(0.6), Shade().flat().line(0.5));
        } else if (v == 1) {
            for (const Pt& q : {Pt{84, -36}, Pt{72, -60}, Pt{60, 52}}) {
                circle(cr, q.x, q.y, 6);
                fill(cr, col::white);
            }
            circle(cr, 50, -30, 12);
            fill(cr, hex(0x3A2A20));
        } else {
            heart(cr, 56, -34, 34);
            paint(cr, hex(0xE8283C), Shade().flat().line(0.5));
            heart(cr, 40, 38, 22);
            paint(cr, hex(0xB36BE0), Shade().flat().line(0.5));
        }
    }
    // The body spans x 92 to 108 and covers the inner edges of the wings, which start 4 units from
    // the middle.
    roundedRect(cr, 92, 34, 16, 112, 8);
    paint(cr, hex(0x4A3040));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 100, 40);
        cairo_curve_to(cr, 100 + s * 6, 20, 100 + s * 18, 12, 100 + s * 26, 10);
        stroke(cr, hex(0x4A3040), 4);
        circle(cr, 100 + s * 27, 10, 6);
        fill(cr, hex(0x4A3040));
    }
}

void note(cairo_t* cr, double x, double y, double s, const Color& c, bool flag) {
    // (x, y) is near the middle of the note head, and the stem rises 96 units, scaled by s, from a
    // foot 22 to the right. The head is drawn after the stem to cover that foot.
    Saved t(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 22, 0);
    cairo_line_to(cr, 22, -96);
    if (flag) cairo_curve_to(cr, 30, -70, 60, -70, 50, -36);
    inkedStroke(cr, c, 9, Shade().flat().gloss(0.3));
    // A second saved state, so that the tilt applies to the head alone. The two are released in
    // reverse order, first e and then t.
    Saved e(cr);
    cairo_rotate(cr, -0.35);
    ellipse(cr, 0, 8, 26, 19);
    paint(cr, c, Shade().dark(0.25).gloss(0.6));
}

void notesDesign(cairo_t* cr, int v) {
    if (v == 0) {
        note(cr, 80, 140, 1.2, hex(0x9B5BE0), true);
        return;
    }
    if (v == 1) {
        // The beam is matched to the stems of the notes that follow. With scale 1.1 these are at x
        // 64 and 160 and end at y 34 and 18. The right note is 16 higher, and so is the right end
        // of the beam. Moving a note means moving the beam too.
        roundedPolygon(cr, {{62, 36}, {158, 20}, {158, 44}, {62, 60}}, 4);
        paint(cr, hex(0x2E9BF0));
        note(cr, 40, 140, 1.1, hex(0x2E9BF0), false);
        note(cr, 136, 124, 1.1, hex(0x2E9BF0), false);
        return;
    }
    note(cr, 30, 140, 0.9, hex(0xFF6FA8), true);
    note(cr, 90, 100, 0.75, hex(0x3CC35B), true);
    note(cr, 140, 146, 0.95, hex(0xFF8A3D), true);
}

void gummyBear(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    auto path = [&] {
        circle(cr, cx - 20 * s, cy - 52 * s, 11 * s);
        circle(cr, cx + 20 * s, cy - 52 * s, 11 * s);
        circle(cr, cx, cy - 36 * s, 26 * s);
        ellipse(cr, cx, cy + 12 * s, 32 * s, 36 * s);
        circle(cr, cx - 32 * s, cy - 2 * s, 11 * s);
        circle(cr, cx + 32 * s, cy - 2 * s, 11 * s);
        circle(cr, cx - 20 * s, cy + 46 * s, 14 * s);
        circle(cr, cx + 20 * s, cy + 46 * s, 14 * s);
    };
    // The same two steps as in cloud: a double-width stroke below, then a fill without an outline,
    // so the nine overlapping parts read as one body. Line width does not follow s, while the
    // shape does.
    path();
    stroke(cr, c.ink(), 2 * OL());
    path();
    paint(cr, c, Shade().noOutline().dark(0.35).gloss(0.75).hl(0.3, 0.2, 0.35));
    for (double k : {-1.0, 1.0}) {
        circle(cr, cx + k * 9 * s, cy - 40 * s, 3.5 * s);
        fill(cr, c.darker(0.5));
    }
    ellipse(cr, cx, cy - 30 * s, 7 * s, 5 * s);
    fill(cr, c.darker(0.35));
}

void gummyDesign(cairo_t* cr, int v) {
    if (v == 0) {
        gummyBear(cr, 65, 86, 1.1, hex(0xF0383C));
        return;
    }
    if (v == 1) {
        gummyBear(cr, 62, 84, 1.1, hex(0x5CCB3A));
        gummyBear(cr, 166, 84, 1.1, hex(0xFFC21E));
        return;
    }
    // A sour worm: two colours along its length.
    std::vector<Pt> p;
    for (int k = 0; k <= 40; ++k) {
        const double t = k / 40.0;
        // The worm makes 1.25 waves of height 22 around y 50 and so ends at its lowest point,
        // (236, 72).
        p.push_back({24 + 212 * t, 50 + std::sin(t * 2 * kPi * 1.25) * 22});
    }
    cairo_new_path(cr);
    smoothOpen(cr, p);
    inkedStroke(cr, hex(0xFF5C9A), 36, Shade().dark(0.2).gloss(0.6));
    cairo_new_path(cr);
    // Points 20 to 40 form the second half. Point 20 belongs to both strokes, so the blue part
    // starts on the pink one. It is drawn without an outline of its own, which would otherwise put
    // a dark line across the worm.
    std::vector<Pt> half(p.begin() + 20, p.end());
    smoothOpen(cr, half);
    inkedStroke(cr, hex(0x4FC3F7), 36, Shade().dark(0.2).gloss(0.6).noOutline());
    for (int k = 0; k < 14; ++k) {
        // The product is taken before the remainder, so the index runs 0, 3, 6 up to 39 and stays
        // within the 41 points. The small offsets spread the grains to both sides of the middle
        // line.
        const Pt& q = p[k * 3 % 40];
        circle(cr, q.x + (k % 3 - 1) * 7, q.y + (k % 2 ? 8 : -8), 2.5);
        fill(cr, col::white, 0.9);
    }
    circle(cr, p[40].x - 6, p[40].y - 6, 4);
    fill(cr, hex(0x1A1420));
    circle(cr, p[40].x + 6, p[40].y - 4, 4);
    fill(cr, hex(0x1A1420));
}

// The part of circle A outside circle B, as one closed path (the circles must cross).
void crescent(cairo_t* cr, Pt a, double ra, Pt b, double rb) {
    // The line through the two crossing points cuts the line between the centres at m, and along
    // is its distance from a. With d 40.5 and radii 76 and 64, along is (1640 + 5776 - 4096) / 81
    // = 41 and across is 64. If the circles do not cross, the root is of a negative number, and
    // equal centres divide by zero.
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    const double along = (d * d + ra * ra - rb * rb) / (2 * d), across = std::sqrt(ra * ra - along * along);
    const Pt m{a.x + dx / d * along, a.y + dy / d * along};
    const Pt p{m.x - dy / d * across, m.y + dx / d * across}, q{m.x + dy / d * across, m.y - dx / d * across};
    const double ap = std::atan2(p.y - a.y, p.x - a.x), aq = std::atan2(q.y - a.y, q.x - a.x);
    const double bp = std::atan2(p.y - b.y, p.x - b.x), bq = std::atan2(q.y - b.y, q.x - b.x);
    cairo_new_sub_path(cr);
    // From p round A, away from B, to q; then back to p along B, inside A.
    cairo_arc(cr, a.x, a.y, ra, ap, aq < ap ? aq + 2 * kPi : aq);
    cairo_arc_negative(cr, b.x, b.y, rb, bq, bp > bq ? bp - 2 * kPi : bp);
    cairo_close_path(cr);
}

void skyDesign(cairo_t* cr, int v) {
    if (v == 0) {
        for (int k = 0; k < 12; ++k) {
            const double a = 2 * kPi * k / 12;
            Saved s(cr);
            cairo_translate(cr, 100, 100);
            cairo_rotate(cr, a);
            roundedPolygon(cr, {{64, -14}, {96, 0}, {64, 14}}, 5);
            paint(cr, hex(0xFF9A2E), Shade().dark(0.1).gloss(0.2));
        }
        circle(cr, 100, 100, 60);
        paint(cr, hex(0xFFD23F));
        cuteFace(cr, 100, 102, 56, hex(0x7A3A10));
        return;
    }
    if (v == 1) {
        crescent(cr, {92, 98}, 76, {126, 76}, 64);
        paint(cr, hex(0xFFE066), Shade().dark(0.3).gloss(0.5).hl(0.25, 0.5, 0.4));
        sparkStar(cr, 150, 158, 16, hex(0xFFF1A8));
        sparkStar(cr, 170, 118, 11, hex(0xFFF1A8));
        sparkStar(cr, 160, 30, 9, hex(0xFFF1A8));
        return;
    }
    roundedPolygon(cr, {{74, 8}, {122, 8}, {90, 92}, {124, 92}, {44, 212}, {64, 118}, {30, 118}}, 6);
    paint(cr, hex(0xFFD23F), Shade().dark(0.3).gloss(0.6));
}

void cherryDesign(cairo_t* cr, int v) {
    if (v == 0) {
        // Both stems go into one path, the move beginning a second piece, and end at (98, 26). The
        // leaf starts at the same point, so it covers the joint, and the cherries cover the lower
        // ends.
        cairo_move_to(cr, 52, 106);
        cairo_curve_to(cr, 60, 70, 80, 40, 98, 26);
        cairo_move_to(cr, 112, 116);
        cairo_curve_to(cr, 110, 80, 104, 50, 98, 26);
        inkedStroke(cr, hex(0x5C9A2E), 6, Shade().flat());
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 98, 26);
        cairo_curve_to(cr, 110, 4, 140, 6, 150, 18);
        cairo_curve_to(cr, 136, 34, 110, 36, 98, 26);
        paint(cr, hex(0x4CB13A));
        for (const Pt& q : {Pt{50, 130}, Pt{114, 138}}) {
            circle(cr, q.x, q.y, 33);
            glossy(cr, hex(0xD8182E));
            sparkle(cr, q.x - 12, q.y - 12, 7);
        }
        return;
    }
    // A strawberry.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 75, 164);
    cairo_curve_to(cr, 20, 130, 4, 60, 40, 44);
    cairo_curve_to(cr, 60, 36, 90, 36, 110, 44);
    cairo_curve_to(cr, 146, 60, 130, 130, 75, 164);
    cairo_close_path(cr);
    paint(cr, hex(0xE8283C), Shade().dark(0.3).gloss(0.6));
    for (int k = 0; k < 14; ++k) {
        // Rows of four, 24 apart from y 64, with odd rows shifted by half a step. Low seeds have
        // to lie within 24 of the middle because the berry narrows: in the row at y 136 those at x
        // 51 and 73 pass.
        const double x = 40 + (k % 4) * 22 + (k / 4 % 2) * 11, y = 64 + (k / 4) * 24;
        if (y > 150 || (y > 120 && std::fabs(x - 75) > 24)) continue;
        ellipse(cr, x, y, 3, 4.5);
        fill(cr, hex(0xFFE48A));
    }
    for (int k = 0; k < 5; ++k) {
        // Five leaves fan out from 1.1 to 1.9 pi. They are flattened, 42 to the side but only 22
        // up, and moved down by 10 so that they lie on the top of the berry.
        const double a = kPi * (1.1 + 0.2 * k);
        roundedPolygon(cr, {{75, 40}, {75 + std::cos(a) * 42, 40 + std::sin(a) * 22 + 10}, {75 + std::cos(a + 0.2) * 20, 40 + std::sin(a + 0.2) * 12}}, 4);
        paint(cr, hex(0x4CB13A), Shade().flat().line(0.7));
    }
    cairo_move_to(cr, 75, 36);
    cairo_line_to(cr, 78, 12);
    inkedStroke(cr, hex(0x4CB13A), 6, Shade().flat().line(0.7));
}

void glassesDesign(cairo_t* cr, int v) {
    // Repeats the widths that kBoxes gives for this design, and the two must agree. The lenses
    // stand 64 to either side of the middle, at x 61 and 189 for the hearts.
    const int w = v == 0 ? 250 : 260;
    const Color frame = hex(v == 0 ? 0xE8283C : 0xFFC21E), lens = hex(v == 0 ? 0x3A2A48 : 0x2E7FD0);
    cairo_move_to(cr, w / 2.0 - 26, 44);
    cairo_curve_to(cr, w / 2.0 - 10, 30, w / 2.0 + 10, 30, w / 2.0 + 26, 44);
    inkedStroke(cr, frame, 9, Shade().flat());
    for (double s : {-1.0, 1.0}) {
        const double cx = w / 2.0 + s * 64;
        if (v == 0)
            heart(cr, cx, 56, 112);
        else
            star(cr, cx, 68, 60, 29, 5);
        paint(cr, frame, Shade().dark(0.2).gloss(0.5));
        Saved t(cr);
        cairo_translate(cr, cx, v == 0 ? 56 : 70);
        cairo_scale(cr, 0.72, 0.72);
        if (v == 0)
            heart(cr, 0, 0, 112);
        else
            star(cr, 0, 0, 60, 29, 5);
        // The path keeps its size once it is built, so the scale can be dropped before the fill.
        // The save straight after it puts back the level that t will release at the end of the
        // pass; leaving out either of the two calls would upset the balance.
        cairo_restore(cr);
        cairo_save(cr);
        fill(cr, lens);
        Saved u(cr);
        cairo_translate(cr, cx - 16, 42);
        cairo_rotate(cr, -0.6);
        ellipse(cr, 0, 0, 14, 5);
        fill(cr, col::white, 0.7);
    }
}

void drawExtra(cairo_t* cr, int i) {
    const D d = static_cast<D>(i % kDesigns);
    // i has to lie from 0 to 83, since v indexes the three sizes here and the colour tables in the
    // draw functions without a check.
    const int v = i / kDesigns;
    const Box b = kBoxes[i % kDesigns][v];
    // The seed depends on the item's index, so the scatter of one item does not change with the
    // items drawn before it, and two variants of a design get different sequences.
    Rng rng(seedOf("extras") + i);
    switch (d) {
    case D::Flag: flagOnPick(cr, v); break;
    case D::Star: starDesign(cr, v); break;
    case D::Heart: heartDesign(cr, v); break;
    case D::Candle: candleDesign(cr, v); break;
    case D::Sprinkles: sprinkleDesign(cr, v, rng); break;
    case D::Eyes: eyesDesign(cr, v); break;
    case D::Smiley: smileyDesign(cr, v); break;
    case D::Crown: crownDesign(cr, v); break;
    case D::Umbrella: umbrellaDesign(cr, v); break;
    case D::Balloon: balloonDesign(cr, v); break;
    case D::Confetti: confettiDesign(cr, v, rng); break;
    case D::Block: blockDesign(cr, v); break;
    case D::Number: numberDesign(cr, v); break;
    // The ears take the height from kBoxes, so changing that entry moves the band and its ears.
    case D::Ears: earsDesign(cr, v, b.h); break;
    case D::Glitter: glitterDesign(cr, v, rng); break;
    case D::Moustache: moustacheDesign(cr, v); break;
    case D::Bow: bowDesign(cr, v); break;
    case D::PartyHat: partyHatDesign(cr, v); break;
    case D::Lollipop: lollipopDesign(cr, v); break;
    case D::Sweet: sweetDesign(cr, v); break;
    case D::Flower: flowerDesign(cr, v); break;
    case D::Rainbow: rainbowDesign(cr, v); break;
    case D::Butterfly: butterflyDesign(cr, v); break;
    case D::Notes: notesDesign(cr, v); break;
    case D::Gummy: gummyDesign(cr, v); break;
    case D::Sky: skyDesign(cr, v); break;
    case D::Cherry: cherryDesign(cr, v); break;
    case D::Glasses: glassesDesign(cr, v); break;
    }
}

}  // namespace

ItemArt extraArt(int i) {
    const Box b = kBoxes[i % kDesigns][i / kDesigns];
    // The index is captured by value because the closure is run after this function has returned.
    // The size and the drawing come from the same i, so the canvas and the variant belong
    // together.
    return {b.w, b.h, [i](cairo_t* cr) { drawExtra(cr, i); }};
}

void addExtras(Registry& r) { addCategoryPictures(r, Category::Extras); }

}  // namespace assetgen
