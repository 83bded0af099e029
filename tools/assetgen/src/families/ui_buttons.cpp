// The round icon buttons, the chooser's card and its highlight, the category tabs, the grid
// cell, the title bar, the delete mark and the bite brush. Buttons carry pictures, not words.
#include "Families.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using Glyph = std::function<void(cairo_t*, double cx, double cy, double r)>;

// Both glyphPaint and resetArrow take the symbol colour from here, so the reset arrow's ring and
// head, painted by separate calls, match.
const Color kGlyph = col::white;

// A glossy round button with a white ring; `glyph` draws the symbol inside (radius r).
void roundButton(cairo_t* cr, double size, const Color& c, const Glyph& glyph) {
    // The margin of 5 leaves room for the shadow below the disc. At size 100 the centre is 50 and
    // r is 45, so a shadow of radius 47 centred at y 53 reaches 100, the bottom edge.
    const double cx = size / 2, cy = size / 2, r = size / 2 - 5;
    dropShadow(cr, cx, cy + 3, r + 2, r + 2, 0.25);
    circle(cr, cx, cy, r);
    paint(cr, c, Shade().dark(0.35).gloss(0.0));
    circle(cr, cx, cy, r - 5);
    stroke(cr, col::white, 3.5, 0.85);
    // The glyph radius is 27.9 at size 100 and 24.8 at size 90. The gloss is painted afterwards on
    // the same context and so lies over the symbol, which means a glyph must undo any transform or
    // clip before it returns.
    glyph(cr, cx, cy, r * 0.62);
    // Gloss over the top half.
    ellipse(cr, cx - r * 0.12, cy - r * 0.5, r * 0.62, r * 0.32);
    fill(cr, col::white, 0.28);
}

// A symbol path filled white with a dark outline.
void glyphPaint(cairo_t* cr, const Color& base) { paint(cr, kGlyph, Shade().ink(base.darker(0.55)).dark(0.12).gloss(0)); }

void arrowRight(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    // The outline runs clockwise from the shaft's top left corner. It reaches from 0.8 r left of
    // cx to 0.9 r right of it, so the callers' extra shift of 0.05 puts the tip at 0.95 r.
    roundedPolygon(cr, {{cx - r * 0.8, cy - r * 0.32}, {cx + r * 0.05, cy - r * 0.32}, {cx + r * 0.05, cy - r * 0.8},
                        {cx + r * 0.9, cy}, {cx + r * 0.05, cy + r * 0.8}, {cx + r * 0.05, cy + r * 0.32},
                        {cx - r * 0.8, cy + r * 0.32}}, r * 0.12);
    glyphPaint(cr, base);
}

void speaker(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    // Moving the origin left makes the speaker span cx - 0.9 r to cx + 0.05 r, which keeps the
    // right half free for the sound waves or the cross.
    const double x = cx - r * 0.35;
    roundedPolygon(cr, {{x - r * 0.55, cy - r * 0.3}, {x - r * 0.1, cy - r * 0.3}, {x + r * 0.4, cy - r * 0.75},
                        {x + r * 0.4, cy + r * 0.75}, {x - r * 0.1, cy + r * 0.3}, {x - r * 0.55, cy + r * 0.3}}, r * 0.1);
    glyphPaint(cr, base);
}

void house(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    roundedPolygon(cr, {{cx, cy - r * 0.9}, {cx + r * 0.95, cy - r * 0.05}, {cx + r * 0.62, cy - r * 0.05},
                        {cx + r * 0.62, cy + r * 0.8}, {cx - r * 0.62, cy + r * 0.8}, {cx - r * 0.62, cy - r * 0.05},
                        {cx - r * 0.95, cy - r * 0.05}}, r * 0.12);
    glyphPaint(cr, base);
    // The door ends at 0.25 r + 0.55 r = 0.8 r below the centre, level with the foot of the walls.
    // Painted in the button's own colour, it reads as an opening in the white house.
    roundedRect(cr, cx - r * 0.2, cy + r * 0.25, r * 0.4, r * 0.55, r * 0.1);
    paint(cr, base, Shade().dark(0.2).gloss(0).line(0.6));
}

void resetArrow(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    // A circular arrow going round anticlockwise, its head at the top: "start again".
    const double rr = r * 0.62, a0 = -kPi * 0.38, a1 = kPi * 1.12;
    // cairo_arc joins an existing current point to the start of the arc with a straight line, and
    // a new sub-path prevents that. With y pointing down, growing angles run clockwise, so this
    // arc covers 270 degrees from -68.4 to 201.6 and leaves the gap at the upper left for the
    // head.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, rr, a0, a1);
    inkedStroke(cr, kGlyph, r * 0.24, Shade().flat().ink(base.darker(0.55)));
    // The head sits at a0, pointing along the circle backwards (anticlockwise).
    const double hx = cx + std::cos(a0) * rr, hy = cy + std::sin(a0) * rr;
    // For growing angles the tangent is (-sin, cos), and it is negated here to point backwards. At
    // a0 it is about (-0.93, -0.37), to the left and slightly up, into the gap.
    const double tx = std::sin(a0), ty = -std::cos(a0);  // tangent, anticlockwise
    const double nx = std::cos(a0), ny = std::sin(a0);   // outward normal
    const double L = r * 0.62, Wd = r * 0.44;
    // The tip lies L ahead of the ring's end, while the two base corners are set 4 units behind it
    // so the head overlaps the stroke and no slit shows between them. Those 4 units do not scale
    // with r.
    roundedPolygon(cr, {{hx + tx * L, hy + ty * L}, {hx + nx * Wd - tx * 4, hy + ny * Wd - ty * 4},
                        {hx - nx * Wd - tx * 4, hy - ny * Wd - ty * 4}}, r * 0.06);
    glyphPaint(cr, base);
}

void heartGlyph(cairo_t* cr, double cx, double cy, double r, const Color&) {
    // The heart keeps its own red and dark red ink, so the colour parameter has no effect and the
    // caller can pass a default Color.
    heart(cr, cx, cy + r * 0.05, r * 1.7);
    paint(cr, Color::hex(0xFF3B6B), Shade().ink(Color::hex(0x7A0A2A)).gloss(0.6));
}

void camera(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    // The hump goes first because the body, starting at 0.5 r above the centre, covers the hump's
    // lower edge at 0.38 r. Painted the other way round, that edge would cut across the body.
    roundedRect(cr, cx - r * 0.4, cy - r * 0.78, r * 0.8, r * 0.4, r * 0.12);
    glyphPaint(cr, base);
    roundedRect(cr, cx - r * 0.95, cy - r * 0.5, r * 1.9, r * 1.25, r * 0.25);
    glyphPaint(cr, base);
    circle(cr, cx, cy + r * 0.12, r * 0.45);
    paint(cr, Color::hex(0x3C4A66), Shade().gloss(0.7).ink(base.darker(0.55)));
    circle(cr, cx, cy + r * 0.12, r * 0.2);
    fill(cr, Color::hex(0x7FC7FF));
    circle(cr, cx + r * 0.62, cy - r * 0.28, r * 0.1);
    fill(cr, Color::hex(0xFFC933));
}

void plusStar(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    star(cr, cx, cy + r * 0.05, r * 1.0, r * 0.5, 5);
    paint(cr, Color::hex(0xFFD93B), Shade().ink(Color::hex(0x8A5A00)).gloss(0.6));
    // Both bars are centred on the star's centre, 0.05 r below cy: this one spans -0.38 r to 0.48
    // r and the next -0.07 r to 0.17 r. They share one colour and have no outline, so their
    // overlap does not show.
    roundedRect(cr, cx - r * 0.12, cy - r * 0.38, r * 0.24, r * 0.86, r * 0.1);
    fill(cr, Color::hex(0xE8590C));
    roundedRect(cr, cx - r * 0.43, cy - r * 0.07, r * 0.86, r * 0.24, r * 0.1);
    fill(cr, Color::hex(0xE8590C));
}

void albumGlyph(cairo_t* cr, double cx, double cy, double r, const Color& base) {
    // A photo with a hill and a sun, and an arrow into it: "keep this picture".
    roundedRect(cr, cx - r * 0.95, cy - r * 0.7, r * 1.9, r * 1.4, r * 0.18);
    glyphPaint(cr, base);
    Saved s(cr);
    // The clip keeps the scene inside a white border about 0.16 r wide. The hills rely on it: the
    // first reaches 1.35 r below the centre, but the clip ends at 0.54 r and only its cap shows.
    // Later clips can only shrink this one, so it has to be undone by restoring the saved state.
    roundedRect(cr, cx - r * 0.78, cy - r * 0.54, r * 1.56, r * 1.08, r * 0.1);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    fill(cr, Color::hex(0x9ADCFF));
    ellipse(cr, cx - r * 0.2, cy + r * 0.75, r * 0.9, r * 0.6);
    fill(cr, Color::hex(0x5CC14A));
    ellipse(cr, cx + r * 0.6, cy + r * 0.8, r * 0.6, r * 0.45);
    fill(cr, Color::hex(0x3FA33A));
    circle(cr, cx + r * 0.45, cy - r * 0.22, r * 0.18);
    fill(cr, Color::hex(0xFFD23A));
}

void crossGlyph(cairo_t* cr, double cx, double cy, double r, double width) {
    // Here r is half the side of the square around the cross, so each arm runs r * 1.41 from the
    // centre. Both diagonals form one path and are stroked in a single call, so neither is laid
    // over the other as a separate shape.
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    inkedStroke(cr, col::white, width, Shade().flat().ink(Color::hex(0x7A0A0A)));
}

// The bite: the oval a mouth takes, its edge a row of little scallops where the teeth closed,
// anti-aliased and with a soft rim a few pixels wide, so the food around it looks bitten, not
// cut out with a stencil.
void bite(cairo_t* cr, double w, double h) {
    const int teeth = 12;
    const double cx = w / 2, cy = h / 2, tooth = std::min(w, h) * 0.1, soft = 2;
    const double rx = w / 2 - soft - tooth, ry = h / 2 - soft - tooth;
    auto shape = [&] {
        cairo_new_path(cr);
        ellipse(cr, cx, cy, rx, ry);
        for (int i = 0; i < teeth; ++i) {
            const double a = 2 * kPi * (i + 0.5) / teeth;
            circle(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry, tooth);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    };
    // The rim fades out over `soft` pixels beyond the bite: strokes of falling strength under it.
    for (int k = 3; k >= 1; --k) {
        shape();
        stroke(cr, col::white, 2 * soft * k / 3.0, 0.35);
    }
    shape();
    fill(cr, col::white);
}

// A category tab: a rounded coloured label with an item of the category on it.
void categoryTab(cairo_t* cr, const Color& c, Category cat, int item) {
    // These must equal the picture size that addUiButtons registers for the tabs, 164 by 77.
    const double w = 164, h = 77;
    roundedRect(cr, 4, 4, w - 8, h - 8, 18);
    paint(cr, c, Shade().dark(0.3).gloss(0.0).line(0.8));
    roundedRect(cr, 10, 9, w - 20, h - 18, 13);
    stroke(cr, col::white, 3, 0.8);
    ellipse(cr, w / 2, 19, w * 0.38, 9);
    fill(cr, col::white, 0.25);
    ItemArt art = categoryInfo(cat).art(item);
    // The scope opens after the label is painted and lasts until the function returns, so it spans
    // the drawing of the item but not the tab's own borders.
    OutlineScope ol(3.0);
    drawFitted(cr, 16, 11, w - 32, h - 22, art.w, art.h, art.draw);
}

}  // namespace

void addUiButtons(Registry& r) {
    const Color blue = Color::hex(0x2E9BF0), green = Color::hex(0x3CC35B), orange = Color::hex(0xFF9624),
                purple = Color::hex(0x9B5BE0), pink = Color::hex(0xFF5C9A), teal = Color::hex(0x21B8B0);
    // The inner lambda copies size, colour and glyph, so the drawing callback does not depend on
    // locals of addUiButtons. Each glyph likewise captures its disc colour by value, from which
    // most symbols derive their ink.
    auto round = [&r](const std::string& path, int size, Color c, Glyph g) {
        r.picture(path, size, size, [size, c, g](cairo_t* cr) { roundButton(cr, size, c, g); }, 4.0);
    };
    round("UI/btn_next@2x.png", 100, green, [green](cairo_t* cr, double x, double y, double rr) { arrowRight(cr, x + rr * 0.05, y, rr, green); });
    round("UI/btn_pre@2x.png", 100, orange, [orange](cairo_t* cr, double x, double y, double rr) {
        Saved s(cr);
        // Together these map a point p to 2x - p, a mirror about the button's centre line, so the
        // tip at x + 0.95 rr lands at x - 0.95 rr. The order matters: scaling first would send the
        // shift the wrong way.
        cairo_translate(cr, 2 * x, 0);
        cairo_scale(cr, -1, 1);
        arrowRight(cr, x + rr * 0.05, y, rr, orange);
    });
    round("UI/btn_reset@2x.png", 100, purple, [purple](cairo_t* cr, double x, double y, double rr) { resetArrow(cr, x, y, rr, purple); });
    round("UI/btn_on@2x.png", 100, teal, [teal](cairo_t* cr, double x, double y, double rr) {
        speaker(cr, x, y, rr, teal);
        for (int i = 0; i < 2; ++i) {
            cairo_new_sub_path(cr);
            // The two waves have radii of 0.5 rr and 0.88 rr, and each opens about 46 degrees
            // above and below the horizontal.
            cairo_arc(cr, x + rr * 0.05, y, rr * (0.5 + 0.38 * i), -0.8, 0.8);
            inkedStroke(cr, col::white, rr * 0.16, Shade().flat().ink(teal.darker(0.55)));
        }
    });
    const Color grey = Color::hex(0x8D97A8);
    round("UI/btn_off@2x.png", 100, grey, [grey](cairo_t* cr, double x, double y, double rr) {
        speaker(cr, x - rr * 0.1, y, rr, grey);
        Saved s(cr);
        // The speaker now ends at x - 0.05 rr and the cross covers x + 0.3 rr to x + 0.8 rr, so
        // the two stay apart.
        crossGlyph(cr, x + rr * 0.55, y, rr * 0.25, rr * 0.17);
    });
    round("UI/btn_home@2x.png", 100, blue, [blue](cairo_t* cr, double x, double y, double rr) { house(cr, x, y, rr, blue); });
    round("UI/album@2x.png", 100, pink, [pink](cairo_t* cr, double x, double y, double rr) { albumGlyph(cr, x, y, rr, pink); });
    // Save and new share a screen with next-like and home-like discs: their own colours keep
    // them apart at a glance (gold camera, red star).
    const Color gold = Color::hex(0xF5B400), red = Color::hex(0xE8453C);
    round("UI/btn_save@2x.png", 90, gold, [gold](cairo_t* cr, double x, double y, double rr) { camera(cr, x, y, rr, gold); });
    round("UI/btn_favorite@2x.png", 90, Color::hex(0xFFB3CB), [](cairo_t* cr, double x, double y, double rr) { heartGlyph(cr, x, y, rr, Color()); });
    round("UI/btn_new@2x.png", 90, red, [red](cairo_t* cr, double x, double y, double rr) { plusStar(cr, x, y, rr, red); });

    r.picture("UI/X@2x.png", 56, 56, [](cairo_t* cr) {
        circle(cr, 28, 28, 24);
        paint(cr, Color::hex(0xF03A3A), Shade().gloss(0.5).ink(Color::hex(0x6A0A0A)));
        crossGlyph(cr, 28, 28, 9, 6);
    }, 3.0);

    // The chooser's card and the frame that marks the chosen one.
    r.picture("UI/btn_catergory@2x.png", 198, 140, [](cairo_t* cr) {
        roundedRect(cr, 6, 6, 186, 128, 26);
        paint(cr, Color::hex(0xFFF6D8), Shade().dark(0.18).gloss(0.3).ink(Color::hex(0xB0702A)));
        roundedRect(cr, 15, 15, 168, 110, 19);
        stroke(cr, Color::hex(0xFFC86B), 4, 0.9);
    });
    r.picture("UI/btn_catergory@2x_h.png", 198, 140, [](cairo_t* cr) {
        // A thick glowing frame; the middle stays clear so the hot dog shows through.
        roundedRect(cr, 5, 5, 188, 130, 27);
        // Both rectangles go into one path, and the even-odd rule leaves the area inside the
        // second one unfilled. The band is 14 units wide on all four sides, for example 19 - 5 at
        // the left and 193 - 179 at the right.
        roundedRect(cr, 19, 19, 160, 102, 16);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint(cr, Color::hex(0xFFD23A), Shade().dark(0.2).gloss(0.6).ink(Color::hex(0xC2410C)));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (Pt p : {Pt{20, 20}, Pt{178, 20}, Pt{20, 120}, Pt{178, 120}}) {
            star(cr, p.x, p.y, 17, 8, 5);
            paint(cr, col::white, Shade().gloss(0).dark(0.1).ink(Color::hex(0xC2410C)).line(0.7));
        }
    }, 4.0);

    r.picture("UI/unit_bg@2x.png", 126, 128, [](cairo_t* cr) {
        roundedRect(cr, 4, 4, 118, 120, 22);
        paint(cr, Color::hex(0xFFFBEF), Shade().dark(0.12).gloss(0.2).ink(Color::hex(0xE0A85A)).line(0.8));
        roundedRect(cr, 10, 10, 106, 108, 17);
        stroke(cr, Color::hex(0xFFE2A8), 2.5);
    });

    // Category tabs, each a different colour with one of its own items on it.
    struct Tab { const char* path; uint32_t color; Category cat; int item; };
    // The last value is the item index handed to the category's art function, so it must be valid
    // for that category.
    const Tab tabs[] = {
        {"UI/btn_plates@2x.png", 0x4FA8F0, Category::Plates, 0},
        {"UI/btn_buns@2x.png", 0xF5A623, Category::Buns, 0},
        {"UI/btn_meats&cheeses@2x.png", 0xE8505B, Category::Meat, 0},
        {"UI/btn_sauces@2x.png", 0xF7D046, Category::Sauce, 0},
        {"UI/btn_veggies@2x.png", 0x5CC45A, Category::Veggies, 0},
        {"UI/btn_extras@2x.png", 0xB06AE8, Category::Extras, 1},
        {"UI/btn_sides@2x.png", 0xFF8A3D, Category::Sides, 0},
        {"UI/btn_backgrounds@2x.png", 0x2EC4C4, Category::Backgrounds, 2},
    };
    // Capturing t by value copies the entry, since the tabs array is gone once this function
    // returns.
    for (const Tab& t : tabs)
        r.picture(t.path, 164, 77, [t](cairo_t* cr) { categoryTab(cr, Color::hex(t.color), t.cat, t.item); }, 4.0);

    // The title bar of the gallery: a ribbon dark enough for its white title.
    r.picture("UI/bar@2x.png", 930, 96, [](cairo_t* cr) {
        const Color c = Color::hex(0xE0457B);
        for (int side = 0; side < 2; ++side) {
            Saved s(cr);
            // The second pass maps x to 930 - x, so the tail at 4 to 70 appears at 860 to 926.
            if (side) { cairo_translate(cr, 930, 0); cairo_scale(cr, -1, 1); }
            roundedPolygon(cr, {{4, 22}, {70, 22}, {70, 88}, {4, 88}, {26, 55}}, 4);
            paint(cr, c.darker(0.2), Shade().gloss(0));
        }
        // Painted after the tails, the bar covers their inner 30 units, from 40 to 70 on the left.
        // It ends at y 80 and the tails at 88, so they hang out below it.
        roundedRect(cr, 40, 8, 850, 72, 22);
        paint(cr, c, Shade().dark(0.3).gloss(0.35).hl(0.5, 0.1, 0.5));
        for (int i = 0; i < 2; ++i) {
            // The stitch lines lie at y 17 and 71, each 9 units inside the bar's edges at 8 and
            // 80.
            cairo_move_to(cr, 62, 17 + i * 54);
            cairo_line_to(cr, 868, 17 + i * 54);
            static const double dash[] = {12, 9};
            cairo_set_dash(cr, dash, 2, 0);
            stroke(cr, col::white, 3, 0.7);
            // The dash pattern stays on the context until it is changed, so it is cleared to keep
            // later strokes solid.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    });

    r.picture("UI/solid_brush.png", 90, 80, [](cairo_t* cr) { bite(cr, 90, 80); });
}

}  // namespace assetgen
