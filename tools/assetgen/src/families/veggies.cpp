// The seventy-eight vegetable toppings. Twenty-six vegetables (onion rings, pickles, tomato,
// corn, lettuce, olives, carrots, cabbage, mushrooms, jalapeños ...) times three ways of putting
// them on: a row of slices along the hot dog, a small heap of little pieces, and three big
// pieces. Item i is vegetable i % 26 in arrangement i / 26, so grid neighbours are always
// different vegetables; the vegetables are ordered so that green ones are rarely side by side.
#include "Families.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {

namespace {

// Draws each topping from its item number: drawVeggies splits the number into vegetable and
// layout, works out where the pieces go, lays down their shadows and then calls piece once per
// place. piece is one big switch that builds a vegetable around the origin, using ring, radial,
// strip, unionPaint and seed for the shapes that several of them share. veggieArt and
// veggieIconArt report a box size along with a deferred drawing call, and both sides work from
// kLayouts and rowWidth so that the pieces fit the reported box. One generator per item supplies
// the jitter, first for the places and then for details inside the pieces, so an extra draw shifts
// whatever is drawn from it later.
enum class Veg {
    OnionRing, Pickle, Tomato, Corn, Lettuce, BlackOlive, Cucumber, Carrot, Radish, Jalapeno,
    RedCabbage, Mushroom, Broccoli, PepperStrip, Avocado, Sauerkraut, CherryTomato, Pineapple,
    Eggplant, Peas, PotatoSticks, Beet, GreenPepper, DicedOnion, Chili, GreenOlive,
};
// Must equal the number of enumerators in Veg. Item numbers are divided by it, so adding a
// vegetable renumbers the items of the later layouts: item 26 is the heap of onion rings only
// while the count is 26.
constexpr int kVegCount = 26;

// The values index kLayouts and come straight from i / kVegCount, so the order here, the order of
// that table and the item numbering have to change together.
enum class Layout { Row, Heap, Trio };

struct LayoutBox {
    int w, h;
    double size;   // the size of one piece
};
// One entry per Layout, in its order. The heap uses the smallest pieces (66) because ten of them
// share a box, the trio the largest (112).
const LayoutBox kLayouts[3] = {{380, 150, 88}, {290, 190, 66}, {300, 250, 112}};

// Pieces that are long rather than round lie along the hot dog instead of turning freely.
bool elongated(Veg v) {
    // Being listed here changes more than the angle. A full row gets four pieces instead of five,
    // and the tilt stays within 0.3 radians in a row, 0.7 in a heap and 0.22 in a trio, where
    // other vegetables turn freely in rows and heaps and by up to 0.5 in a trio.
    switch (v) {
    case Veg::Lettuce: case Veg::PepperStrip: case Veg::Avocado: case Veg::Sauerkraut:
    case Veg::RedCabbage: case Veg::PotatoSticks: case Veg::Chili:
        return true;
    default:
        return false;
    }
}

// Leaves a path with a hole for the caller to paint. The new sub-path keeps cairo from joining the
// two circles with a line, and the callers set the even-odd rule so that the middle stays empty.
void ring(cairo_t* cr, double ro, double ri) {
    circle(cr, 0, 0, ro);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, ri, 2 * kPi, 0);
    cairo_close_path(cr);
}

// A closed shape through n points whose radius is r(a) for angle a.
void radial(cairo_t* cr, int n, const std::function<double(double)>& r, bool reverse = false) {
    // The n points are spaced evenly by angle, and r is sampled at each one, so a wavy radius
    // needs several points per wave: the pickle's 13 bumps over 48 points get about 3.7 each. The
    // wave count must be whole, or the outline would jump where the last point meets the first.
    // With reverse the angles are negated, which runs the contour the other way round.
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) {
        const double a = (reverse ? -1 : 1) * 2 * kPi * i / n;
        p.push_back({std::cos(a) * r(a), std::sin(a) * r(a)});
    }
    smoothClosed(cr, p);
}

// A curved strip: `len` long, `thick` at the middle, bent by `bend` (the middle lies that much
// lower than the ends); `taper` 1 tapers both ends to points, 0 keeps them round and full.
void strip(cairo_t* cr, double len, double thick, double bend, double taper, double skew = 0) {
    std::vector<Pt> top, bottom;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        // u runs from -1 at the left end to 1 at the right. The centre line is a parabola shifted
        // by half the bend to stay balanced about the origin: with bend 14 the ends lie at y = -7
        // and the middle at y = 7, lower on screen because cairo's y grows downwards.
        const double u = -1 + 2.0 * i / n;
        const double x = u * len / 2, y = bend * (1 - u * u) - bend / 2;
        // Half the thickness at u, blended between an elliptical profile that reaches zero at both
        // ends and a constant one. Skew then makes one side fatter: at -0.55 the factor falls from
        // 1.55 at the left end to 0.45 at the right.
        double w = thick / 2 * (taper * std::sqrt(std::max(0.0, 1 - u * u)) + (1 - taper) * 1.0);
        w *= 1 + skew * u;
        // dy is the slope of the centre line and l the length of the vector (1, dy). Offsetting
        // both edges along the unit normal, not straight up and down, keeps the thickness true
        // where the strip bends.
        const double dy = -2 * u * bend / (len / 2), l = std::hypot(1.0, dy);
        top.push_back({x + dy / l * w, y - w / l});
        bottom.push_back({x - dy / l * w, y + w / l});
    }
    if (taper < 1) {
        // Round caps at the ends.
        std::vector<Pt> p;
        for (const Pt& q : top) p.push_back(q);
        // The lower edge is appended backwards so the points form one loop and the outline does
        // not cross itself. Testing before decrementing lets the unsigned index stop after 0
        // without wrapping.
        for (size_t i = bottom.size(); i-- > 0;) p.push_back(bottom[i]);
        roundedPolygon(cr, p, thick * 0.45);
        return;
    }
    cairo_new_sub_path(cr);
    smoothOpen(cr, top);
    std::vector<Pt> back(bottom.rbegin(), bottom.rend());
    // Starts at 1 because the first point of the reversed lower edge coincides with the end of the
    // upper one: at taper 1 the width there is zero.
    for (size_t i = 1; i < back.size(); ++i) cairo_line_to(cr, back[i].x, back[i].y);
    cairo_close_path(cr);
}

// Several overlapping shapes painted as one: one outline around them all, one shading.
void unionPaint(cairo_t* cr, const std::function<void()>& paths, const Color& c, const Shade& s = Shade()) {
    // The shapes are traced twice because stroking uses the path up. The stroke is 2 * OL() wide
    // and centred on every edge, so the fill that follows hides its inner half and all the lines
    // inside the union, leaving one outline OL() wide. The callback must therefore produce the
    // same path on both calls.
    paths();
    stroke(cr, c.ink(), 2 * OL());
    paths();
    paint(cr, c, Shade(s).noOutline());
}

void seed(cairo_t* cr, double x, double y, double a, double len, const Color& c) {
    // The saved state confines the move and turn to this seed, so callers can place seeds one
    // after another in their own coordinates.
    Saved sv(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    ellipse(cr, 0, 0, len / 2, len / 3.6);
    fill(cr, c);
}

// One piece of vegetable `v`, about `s` across, centred on the origin. A heap of onion rings
// is of red onion, so it does not look like the white rings of the other layouts.
void piece(cairo_t* cr, Veg v, double s, Rng& rng, bool redOnion = false) {
    // Every case draws around the origin and relies on the caller for position and angle. Saved
    // objects inside the cases undo fill rules, clips and transforms before the next piece is
    // drawn. Corn, broccoli, sauerkraut, potato sticks and diced onion also take random numbers,
    // so two pieces of these differ within one picture.
    const double r = s / 2;
    switch (v) {
    case Veg::OnionRing: {
        Saved sv(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ring(cr, r, r * (redOnion ? 0.6 : 0.7));
        paint(cr, Color::hex(redOnion ? 0xB4467E : 0xF7F0FA),
              Shade().dark(0.25).hl(0.3, 0.2, 0.45).ink(Color::hex(redOnion ? 0x4A1838 : 0x5A3A66)));
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * kPi);
        stroke(cr, Color::hex(redOnion ? 0xE9A6CB : 0xCDB3DD), s * 0.035);
        break;
    }
    case Veg::Pickle: {
        radial(cr, 48, [&](double a) { return r * (1 + 0.045 * std::sin(a * 13)); });
        paint(cr, Color::hex(0x5E9B2E), Shade().dark(0.2));
        circle(cr, 0, 0, r * 0.78);
        fill(cr, Color::hex(0xB5D66A));
        for (int k = 0; k < 7; ++k) {
            const double a = 2 * kPi * k / 7;
            seed(cr, std::cos(a) * r * 0.45, std::sin(a) * r * 0.45, a, r * 0.26, Color::hex(0xEEF5C8));
        }
        circle(cr, 0, 0, r * 0.78);
        stroke(cr, Color::hex(0x86B548), s * 0.03);
        sparkle(cr, -r * 0.4, -r * 0.45, r * 0.18);
        break;
    }
    case Veg::Tomato: {
        circle(cr, 0, 0, r);
        paint(cr, Color::hex(0xE53935), Shade().dark(0.2));
        circle(cr, 0, 0, r * 0.84);
        fill(cr, Color::hex(0xF4655A));
        const int n = 5;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * kPi * k / n + 0.3;
            // Saved inside the loop drops the rotation after each chamber. Without it the angles,
            // which are measured from the start, would add up.
            Saved sv(cr);
            cairo_rotate(cr, a);
            ellipse(cr, r * 0.5, 0, r * 0.27, r * 0.18);
            fill(cr, Color::hex(0xFFAE94));
            seed(cr, r * 0.44, -r * 0.05, 0.3, r * 0.14, Color::hex(0xF8E08A));
            seed(cr, r * 0.58, r * 0.06, -0.3, r * 0.14, Color::hex(0xF8E08A));
        }
        circle(cr, 0, 0, r * 0.16);
        fill(cr, Color::hex(0xFF8A7A));
        sparkle(cr, -r * 0.45, -r * 0.5, r * 0.16);
        break;
    }
    case Veg::Corn: {
        const Pt at[4] = {{-0.24, -0.14}, {0.14, -0.2}, {-0.08, 0.18}, {0.28, 0.14}};
        for (const Pt& p : at) {
            Saved sv(cr);
            cairo_translate(cr, p.x * s * 1.1, p.y * s * 1.1);
            cairo_scale(cr, 1.25, 1.25);
            cairo_rotate(cr, rng.range(-0.4, 0.4));
            roundedPolygon(cr, {{-0.15 * s, -0.13 * s}, {0.15 * s, -0.13 * s}, {0.09 * s, 0.16 * s}, {-0.09 * s, 0.16 * s}},
                           0.08 * s);
            paint(cr, Color::hex(0xFFCF33), Shade().dark(0.3).gloss(0.7).hl(0.3, 0.25, 0.5));
            // The pale tip where the kernel sat on the cob.
            ellipse(cr, 0, 0.1 * s, 0.06 * s, 0.04 * s);
            fill(cr, Color::hex(0xFFF3C4));
        }
        break;
    }
    case Veg::Lettuce: {
        Saved sv(cr);
        cairo_scale(cr, 1.0, 0.62);
        radial(cr, 60, [&](double a) { return r * 1.25 * (1 + 0.08 * std::sin(a * 13)); });
        // The path is built under the 0.62 squash, then the scale is dropped before painting so
        // that the outline keeps an even width. This works because cairo's current path is not
        // part of the saved state. The save that follows replaces the one just popped, so the
        // restore owed by sv still has a match.
        cairo_restore(cr);
        cairo_save(cr);
        paint(cr, Color::hex(0x86CF45), Shade().dark(0.28).gloss(0.4));
        cairo_move_to(cr, -r * 0.85, 0);
        cairo_curve_to(cr, -r * 0.3, -r * 0.12, r * 0.3, r * 0.1, r * 0.85, -r * 0.02);
        for (int k = -2; k <= 2; ++k) {
            if (k == 0) continue;
            cairo_move_to(cr, k * r * 0.3, 0);
            cairo_line_to(cr, k * r * 0.3 + r * 0.18, -r * 0.38);
            cairo_move_to(cr, k * r * 0.3, 0);
            cairo_line_to(cr, k * r * 0.3 + r * 0.18, r * 0.38);
        }
        stroke(cr, Color::hex(0xD8F2A8), s * 0.035);
        break;
    }
    case Veg::BlackOlive: {
        Saved sv(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_scale(cr, 1.0, 0.9);
        ring(cr, r * 0.86, r * 0.36);
        cairo_restore(cr);
        cairo_save(cr);
        // The fill rule, unlike the path, belongs to the saved state, so the restore above dropped
        // it. It has to be set again here or the hole would depend on the direction of the two
        // circles.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint(cr, Color::hex(0x3B2A3E), Shade().dark(0.3).gloss(0.75).hl(0.3, 0.22, 0.4).ink(Color::hex(0x120A12)));
        break;
    }
    case Veg::Cucumber: {
        circle(cr, 0, 0, r);
        paint(cr, Color::hex(0x2E7D32), Shade().dark(0.15));
        circle(cr, 0, 0, r * 0.86);
        fill(cr, Color::hex(0xE0F2C2));
        for (int k = 0; k < 3; ++k) {
            const double a = 2 * kPi * k / 3 - kPi / 2;
            Saved t(cr);
            cairo_rotate(cr, a);
            ellipse(cr, r * 0.3, 0, r * 0.3, r * 0.17);
            fill(cr, Color::hex(0xC5E39A));
            seed(cr, r * 0.22, 0, 0, r * 0.17, col::white);
            seed(cr, r * 0.44, 0, 0, r * 0.17, col::white);
        }
        sparkle(cr, -r * 0.45, -r * 0.45, r * 0.16);
        break;
    }
    case Veg::Carrot: {
        const double rc = r * 0.88;
        circle(cr, 0, 0, rc);
        paint(cr, Color::hex(0xFB8A0A), Shade().dark(0.25));
        circle(cr, 0, 0, rc * 0.5);
        fill(cr, Color::hex(0xFFB04A));
        circle(cr, 0, 0, rc * 0.5);
        stroke(cr, Color::hex(0xE87500), s * 0.03);
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * kPi * k / 8;
            cairo_move_to(cr, std::cos(a) * rc * 0.58, std::sin(a) * rc * 0.58);
            cairo_line_to(cr, std::cos(a) * rc * 0.8, std::sin(a) * rc * 0.8);
        }
        stroke(cr, Color::hex(0xFFA53A), s * 0.03);
        sparkle(cr, -rc * 0.45, -rc * 0.45, rc * 0.18);
        break;
    }
    case Veg::Radish: {
        const double rr = r * 0.9;
        circle(cr, 0, 0, rr);
        paint(cr, Color::hex(0xE8336F), Shade().dark(0.15).ink(Color::hex(0x6A1030)));
        circle(cr, 0, 0, rr * 0.84);
        fill(cr, Color::hex(0xFFF7FA));
        for (int k = 0; k < 10; ++k) {
            const double a = 2 * kPi * k / 10;
            cairo_move_to(cr, std::cos(a) * rr * 0.15, std::sin(a) * rr * 0.15);
            cairo_line_to(cr, std::cos(a) * rr * 0.72, std::sin(a) * rr * 0.72);
        }
        stroke(cr, Color::hex(0xF8C6D8), s * 0.025);
        sparkle(cr, -rr * 0.45, -rr * 0.45, rr * 0.16);
        break;
    }
    case Veg::Jalapeno: {
        const double rj = r * 0.8;
        circle(cr, 0, 0, rj);
        paint(cr, Color::hex(0x2F6E2A), Shade().dark(0.2));
        circle(cr, 0, 0, rj * 0.8);
        fill(cr, Color::hex(0x9CCB6E));
        circle(cr, 0, 0, rj * 0.42);
        fill(cr, Color::hex(0xF4F8DE));
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * kPi * k / 5 + 0.6;
            Saved t(cr);
            cairo_translate(cr, std::cos(a) * rj * 0.24, std::sin(a) * rj * 0.24);
            cairo_rotate(cr, a);
            ellipse(cr, 0, 0, rj * 0.13, rj * 0.09);
            paint(cr, Color::hex(0xFFEFA0), Shade().flat().line(0.35));
        }
        sparkle(cr, -rj * 0.45, -rj * 0.45, rj * 0.16);
        break;
    }
    case Veg::RedCabbage: {
        for (int k = 0; k < 3; ++k) {
            const double y = (k - 1) * s * 0.2;
            std::vector<Pt> p;
            for (int j = 0; j <= 8; ++j) {
                const double x = -r * 1.05 + 2.1 * r * j / 8;
                p.push_back({x, y + std::sin(j * 0.9 + k * 2) * s * 0.07});
            }
            // The wave is traced afresh for the shred and again for its pale vein, each time from
            // an empty path, so neither stroke picks up leftovers from the other. The k * 2 in the
            // phase keeps the three shreds from running parallel.
            cairo_new_path(cr);
            smoothOpen(cr, p);
            inkedStroke(cr, Color::hex(0x8E2C8E), s * 0.16, Shade().dark(0.2).gloss(0.4));
            cairo_new_path(cr);
            smoothOpen(cr, p);
            stroke(cr, Color::hex(0xF0D2F0), s * 0.035);
        }
        break;
    }
    case Veg::Mushroom: {
        const double k = s * 0.5;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -k, 0.02 * k);
        // The control points at -0.8k pull the top of the cap only to about -0.6k, since a cubic
        // curve does not reach them: (0.02 - 2.4 - 2.4 + 0.02) / 8 = -0.595.
        cairo_curve_to(cr, -k, -0.8 * k, k, -0.8 * k, k, 0.02 * k);
        cairo_curve_to(cr, 0.7 * k, 0.1 * k, 0.3 * k, 0.1 * k, 0.28 * k, 0.18 * k);
        cairo_line_to(cr, 0.32 * k, 0.62 * k);
        cairo_curve_to(cr, 0.1 * k, 0.7 * k, -0.1 * k, 0.7 * k, -0.32 * k, 0.62 * k);
        cairo_line_to(cr, -0.28 * k, 0.18 * k);
        cairo_curve_to(cr, -0.3 * k, 0.1 * k, -0.7 * k, 0.1 * k, -k, 0.02 * k);
        cairo_close_path(cr);
        // Painting uses the path up, so a copy is kept for the clip and for the final outline. The
        // copy belongs to this code and must be released with cairo_path_destroy.
        cairo_path_t* p = cairo_copy_path(cr);
        paint(cr, Color::hex(0xF2DDB8), Shade().dark(0.2).ink(Color::hex(0x4A3222)));
        {
            // The brown band is stroked along the cap's edge at 0.14s, and the clip keeps only its
            // inner half. The scope ends before the outline is drawn again, because the clip would
            // cut that line in half too. The second outline is needed since the band covers the
            // inner part of the first.
            Saved sv(cr);
            cairo_append_path(cr, p);
            cairo_clip(cr);
            cairo_move_to(cr, -k, 0.02 * k);
            cairo_curve_to(cr, -k, -0.8 * k, k, -0.8 * k, k, 0.02 * k);
            stroke(cr, Color::hex(0x9A6A44), s * 0.14);
        }
        cairo_append_path(cr, p);
        stroke(cr, Color::hex(0x4A3222), OL());
        cairo_path_destroy(p);
        break;
    }
    case Veg::Broccoli: {
        roundedPolygon(cr, {{-0.12 * s, 0}, {0.12 * s, 0}, {0.16 * s, 0.46 * s}, {-0.16 * s, 0.46 * s}}, 0.06 * s);
        paint(cr, Color::hex(0xA9D46E), Shade().dark(0.2));
        const Pt at[6] = {{-0.26, -0.02}, {0.26, -0.02}, {-0.14, -0.24}, {0.14, -0.24}, {0, -0.06}, {0, -0.3}};
        // Six overlapping florets go through unionPaint so that no outlines show between them.
        // They are drawn after the stalk and hide its top.
        unionPaint(cr, [&] {
            for (const Pt& p : at) circle(cr, p.x * s, p.y * s, 0.2 * s);
        }, Color::hex(0x3F9A3A), Shade().dark(0.3).gloss(0.5));
        for (int j = 0; j < 7; ++j) {
            circle(cr, rng.range(-0.3, 0.3) * s, rng.range(-0.35, 0.0) * s, 0.035 * s);
            fill(cr, Color::hex(0x2C7A2C));
        }
        break;
    }
    case Veg::PepperStrip: {
        strip(cr, s * 1.15, s * 0.26, s * 0.16, 0);
        paint(cr, Color::hex(0xD8261E), Shade().dark(0.3).gloss(0.75).hl(0.4, 0.2, 0.35));
        break;
    }
    case Veg::Avocado: {
        // Dark skin along the outer curve, pale green flesh inside it.
        auto shape = [&] { strip(cr, s * 1.15, s * 0.5, -s * 0.14, 1, 0.25); };
        shape();
        fill(cr, Color::hex(0x3D6B22));
        {
            Saved sv(cr);
            shape();
            cairo_clip(cr);
            // The bend is negative, so the strip arches upwards and its outer curve is the top
            // edge. Moving the flesh down by 0.1s bares the skin there, while the clip stops the
            // flesh from spilling out below. The second move adds to the first: the inner flesh
            // sits 0.17s down and is about 0.9 as wide.
            cairo_translate(cr, 0, s * 0.1);
            cairo_scale(cr, 0.95, 1.0);
            shape();
            fill(cr, Color::hex(0x9CCB3C));
            cairo_translate(cr, 0, s * 0.07);
            cairo_scale(cr, 0.95, 1.0);
            shape();
            paint(cr, Color::hex(0xE6EE8E), Shade().noOutline().dark(0.0).gloss(0.5).hl(0.4, 0.5, 0.35));
        }
        // The outline comes last, once the clip is gone, because the flesh reaches the lower edge
        // and would cover a line drawn earlier.
        shape();
        stroke(cr, Color::hex(0x1E3A12), OL());
        break;
    }
    case Veg::Sauerkraut: {
        for (int k = 0; k < 7; ++k) {
            Saved sv(cr);
            cairo_translate(cr, rng.range(-0.3, 0.3) * s, rng.range(-0.22, 0.22) * s);
            cairo_rotate(cr, rng.range(-0.9, 0.9));
            const double len = rng.range(0.55, 0.8) * s, bend = rng.range(-0.12, 0.12) * s;
            cairo_new_path(cr);
            cairo_move_to(cr, -len / 2, 0);
            // The two control points bend opposite ways, which gives each shred a slight S shape.
            // A negative bend mirrors it.
            cairo_curve_to(cr, -len / 6, bend, len / 6, -bend, len / 2, 0);
            inkedStroke(cr, Color::hex(0xEDDC7E), s * 0.085, Shade().dark(0.15).gloss(0.5).line(0.6).ink(Color::hex(0x6A5A1A)));
        }
        break;
    }
    case Veg::CherryTomato: {
        const double rt = r * 0.82;
        circle(cr, 0, rt * 0.1, rt);
        paint(cr, Color::hex(0xEE3B2F), Shade().dark(0.3).gloss(0.8).hl(0.3, 0.28, 0.35));
        star(cr, 0, -rt * 0.72, rt * 0.42, rt * 0.16, 5);
        paint(cr, Color::hex(0x4CAF50), Shade().flat().line(0.7));
        cairo_move_to(cr, 0, -rt * 0.75);
        cairo_line_to(cr, rt * 0.08, -rt * 1.05);
        inkedStroke(cr, Color::hex(0x3E8E41), rt * 0.12, Shade().flat().line(0.6));
        break;
    }
    case Veg::Pineapple: {
        Saved sv(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ring(cr, r * 0.95, r * 0.3);
        paint(cr, Color::hex(0xFFD84A), Shade().dark(0.25).gloss(0.5).ink(Color::hex(0x6A4A10)));
        for (int k = 0; k < 12; ++k) {
            const double a = 2 * kPi * k / 12;
            cairo_move_to(cr, std::cos(a) * r * 0.38, std::sin(a) * r * 0.38);
            cairo_line_to(cr, std::cos(a) * r * 0.8, std::sin(a) * r * 0.8);
        }
        stroke(cr, Color::hex(0xF2B01E), s * 0.03);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.86, 0, 2 * kPi);
        stroke(cr, Color::hex(0xE89A10), s * 0.05);
        break;
    }
    case Veg::Eggplant: {
        circle(cr, 0, 0, r * 0.92);
        paint(cr, Color::hex(0x5B2A6E), Shade().dark(0.2));
        circle(cr, 0, 0, r * 0.8);
        fill(cr, Color::hex(0xF5E7C4));
        for (int k = 0; k < 9; ++k) {
            const double a = 2 * kPi * k / 9;
            seed(cr, std::cos(a) * r * 0.45, std::sin(a) * r * 0.45, a, r * 0.14, Color::hex(0x9A7A44));
        }
        sparkle(cr, -r * 0.4, -r * 0.45, r * 0.15);
        break;
    }
    case Veg::Peas: {
        const Pt at[4] = {{-0.24, 0.06}, {0.02, -0.16}, {0.26, 0.08}, {0.0, 0.2}};
        for (const Pt& p : at) {
            circle(cr, p.x * s, p.y * s, 0.19 * s);
            paint(cr, Color::hex(0x7CC142), Shade().dark(0.3).gloss(0.75).hl(0.32, 0.28, 0.4));
        }
        break;
    }
    case Veg::PotatoSticks: {
        for (int k = 0; k < 4; ++k) {
            Saved sv(cr);
            // The sticks fan out at -0.45, -0.15, 0.15 and 0.45 radians, each with a jitter of up
            // to 0.1, and are also shifted across their own width so that they do not all cross at
            // one point.
            cairo_rotate(cr, (k - 1.5) * 0.3 + rng.range(-0.1, 0.1));
            roundedRect(cr, -s * 0.5, (k - 1.5) * s * 0.1 - s * 0.07, s * 1.0, s * 0.14, s * 0.05);
            paint(cr, Color::hex(0xFFD866), Shade().dark(0.25).gloss(0.6).line(0.7).ink(Color::hex(0x7A5214)));
        }
        break;
    }
    case Veg::Beet: {
        radial(cr, 30, [&](double a) { return r * 0.92 * (1 + 0.03 * std::sin(a * 5)); });
        paint(cr, Color::hex(0xA8164E), Shade().dark(0.25));
        for (double k : {0.68, 0.42}) {
            circle(cr, 0, 0, r * k);
            stroke(cr, Color::hex(0xE0457E), s * 0.05);
        }
        sparkle(cr, -r * 0.4, -r * 0.45, r * 0.16);
        break;
    }
    case Veg::GreenPepper: {
        Saved sv(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        radial(cr, 36, [&](double a) { return r * (1 + 0.12 * std::cos(3 * a)); });
        // The inner contour is sampled at negated angles, but cos(3a) is the same for a and -a, so
        // its three lobes still line up with the outer ones. An uneven function such as a sine
        // would put the bulges of the hole out of step with the wall.
        radial(cr, 36, [&](double a) { return r * 0.66 * (1 + 0.12 * std::cos(3 * a)); }, true);
        paint(cr, Color::hex(0x43B536), Shade().dark(0.25).gloss(0.7));
        break;
    }
    case Veg::DicedOnion: {
        const Pt at[4] = {{-0.24, -0.12}, {0.12, -0.2}, {-0.1, 0.2}, {0.26, 0.12}};
        for (const Pt& p : at) {
            Saved sv(cr);
            cairo_translate(cr, p.x * s * 1.1, p.y * s * 1.1);
            cairo_scale(cr, 1.3, 1.3);
            cairo_rotate(cr, rng.range(-0.6, 0.6));
            roundedRect(cr, -0.13 * s, -0.13 * s, 0.26 * s, 0.26 * s, 0.06 * s);
            paint(cr, Color::hex(0xF8F3FA), Shade().dark(0.22).gloss(0.6).ink(Color::hex(0x5A4A66)));
            cairo_move_to(cr, -0.08 * s, 0.06 * s);
            cairo_line_to(cr, 0.08 * s, 0.06 * s);
            stroke(cr, Color::hex(0xD9C8E6), 0.03 * s);
        }
        break;
    }
    case Veg::Chili: {
        // The negative skew puts the thick part on the left, where the stem goes. Taper 1 still
        // brings that end to a point at x = -0.5s, which the green cap at -0.46s, with radius
        // 0.09s, covers.
        strip(cr, s * 1.0, s * 0.28, s * 0.12, 1, -0.55);
        paint(cr, Color::hex(0xE8332A), Shade().dark(0.3).gloss(0.75).hl(0.35, 0.25, 0.35));
        cairo_move_to(cr, -s * 0.48, -s * 0.05);
        cairo_curve_to(cr, -s * 0.56, -s * 0.1, -s * 0.6, -s * 0.2, -s * 0.54, -s * 0.28);
        inkedStroke(cr, Color::hex(0x4CAF50), s * 0.08, Shade().flat().line(0.7));
        circle(cr, -s * 0.46, -s * 0.05, s * 0.09);
        paint(cr, Color::hex(0x4CAF50), Shade().flat().line(0.7));
        break;
    }
    case Veg::GreenOlive: {
        ellipse(cr, 0, 0, r * 0.9, r * 0.68);
        paint(cr, Color::hex(0x9DB83A), Shade().dark(0.3).gloss(0.7).hl(0.3, 0.25, 0.4));
        circle(cr, r * 0.42, -r * 0.05, r * 0.28);
        paint(cr, Color::hex(0xE53935), Shade().dark(0.2).gloss(0.3).line(0.6));
        break;
    }
    }
}

// The row's pieces: four long ones or five round ones on the dish; its icon shows three of them.
int rowPieces(Veg v, bool icon) { return icon ? 3 : elongated(v) ? 4 : 5; }
constexpr double kRowEnds = 64;  // from the row's box edges to its end pieces' middles

// The width of the box a row of n pieces takes, its pieces as far apart as on the dish.
double rowWidth(Veg v, int n) {
    // The spacing comes from the full row, so fewer pieces give a narrower box and not wider gaps.
    // Round pieces stand (380 - 128) / 4 = 63 apart, so three need 128 + 126 = 254; long ones
    // stand 252 / 3 = 84 apart and need 296. For the full count the result is 380 again.
    const LayoutBox& L = kLayouts[static_cast<int>(Layout::Row)];
    const int full = rowPieces(v, false);
    return 2 * kRowEnds + (L.w - 2 * kRowEnds) / (full - 1) * (n - 1);
}

void drawVeggies(cairo_t* cr, int i, bool icon) {
    // Expects i from 0 to 77. Nothing checks it here, and a larger number would read past the end
    // of kLayouts.
    const Veg v = static_cast<Veg>(i % kVegCount);
    const Layout layout = static_cast<Layout>(i / kVegCount);
    // A copy, not a reference, because the row case below changes the width for the icon.
    LayoutBox L = kLayouts[static_cast<int>(layout)];
    // The seed depends only on the item, so an icon row begins with the same random numbers as the
    // full row. As the spacing matches too, its three pieces stand where the first three of the
    // dish do.
    Rng rng(seedOf("veggies") + i);
    const bool longish = elongated(v);

    struct Placed { double x, y, a, k; };
    std::vector<Placed> at;
    switch (layout) {
    case Layout::Row: {
        const int n = rowPieces(v, icon);
        L.w = static_cast<int>(std::lround(rowWidth(v, n)));
        const double x0 = kRowEnds, x1 = L.w - kRowEnds;
        for (int k = 0; k < n; ++k) {
            // n is 3, 4 or 5, so the divisor is at least 2. Pieces alternate 9 above and 9 below
            // the middle line with a jitter of up to 4: in a box 150 high they fall at 62 to 70
            // and 80 to 88.
            const double x = x0 + (x1 - x0) * k / (n - 1);
            at.push_back({x, L.h / 2.0 + (k % 2 ? 9 : -9) + rng.range(-4, 4),
                          longish ? rng.range(-0.3, 0.3) : rng.range(-kPi, kPi), 1.0});
        }
        break;
    }
    case Layout::Heap: {
        // A little mound: pieces further back are drawn first, those in the middle sit higher.
        const int n = 10;
        for (int k = 0; k < n; ++k) {
            // Turning by the golden angle (about 2.4 radians) with a square-root distance spreads
            // the pieces evenly over an ellipse without visible rings. d goes from 0.22 for the
            // first piece to 0.97 for the last.
            const double a = k * 2.39996 + 0.5, d = std::sqrt((k + 0.5) / n);
            const double x = L.w / 2.0 + std::cos(a) * d * 88, y = L.h / 2.0 + 20 + std::sin(a) * d * 40;
            // The lift makes the mound: the first piece, with d * d = 0.05, rises by 0.95 * 34 =
            // 32, the last by under 2.
            at.push_back({x, y - (1 - d * d) * 34, longish ? rng.range(-0.7, 0.7) : rng.range(-kPi, kPi),
                          rng.range(0.9, 1.1)});
        }
        // Sorting on the lifted y makes lower pieces overlap higher ones. The angles and sizes are
        // already stored with their places, so sorting does not disturb them.
        std::sort(at.begin(), at.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
        break;
    }
    case Layout::Trio:
        // Three big pieces stacked in a little pyramid: one at the back, two in front.
        for (int k = 0; k < 3; ++k)
            at.push_back({L.w / 2.0 + (k == 0 ? 0 : (k == 1 ? -62 : 62)), k == 0 ? 86.0 : 164.0,
                          longish ? (k - 1) * 0.22 : rng.range(-0.5, 0.5), k == 0 ? 1.0 : 0.96});
        break;
    }
    // All shadows go down before any piece, so that none falls on top of a neighbour. At size 88 a
    // shadow lies 28 below the middle of its piece and reaches 44 to either side.
    for (const Placed& p : at) dropShadow(cr, p.x + 3, p.y + L.size * 0.32, L.size * 0.5 * p.k, L.size * 0.16, 0.16);
    for (const Placed& p : at) {
        Saved sv(cr);
        // Moving before turning makes the piece rotate about its own centre. In the other order it
        // would swing around the corner of the picture.
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.a);
        piece(cr, v, L.size * p.k, rng, layout == Layout::Heap);
    }
}

}  // namespace

ItemArt veggieArt(int i) {
    // The box must match what drawVeggies uses. For rows it does, because rowWidth gives back the
    // table's width for a full row. The lambda captures only the number, by value, so it can run
    // after this function has returned.
    const LayoutBox& L = kLayouts[i / kVegCount];
    return {L.w, L.h, [i](cairo_t* cr) { drawVeggies(cr, i, false); }};
}

ItemArt veggieIconArt(int i) {
    const LayoutBox& L = kLayouts[i / kVegCount];
    // Heaps and trios have no shorter form, so their icon is the same art as the dish.
    if (static_cast<Layout>(i / kVegCount) != Layout::Row) return veggieArt(i);
    // Must round the same way as the row case in drawVeggies, and the 3 must agree with rowPieces
    // for icons; otherwise the pieces would sit off-centre in the reported box.
    const int w = static_cast<int>(std::lround(rowWidth(static_cast<Veg>(i % kVegCount), 3)));
    return {w, L.h, [i](cairo_t* cr) { drawVeggies(cr, i, true); }};
}


void addVeggies(Registry& r) { addCategoryPictures(r, Category::Veggies); }

}  // namespace assetgen
