// The fifteen plates: the dish's base, centred under the hot dog. Each differs in shape (oval,
// tray, board, leaf, heart, cloud, flower) as well as colour and rim pattern. The inside of a
// plate is opaque everywhere, and its well carries a glaze (a sheen, a ring and a scatter of
// little dots; wood grain or leaf veins on the board and the leaf), so a bite shows the plate
// beneath the eaten food, not a blank hole.
#include "Families.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

constexpr int PW = 560, PH = 380;
// The centre is (280, 184), 6 pixels above the middle of the canvas, which leaves room below for
// the shadow.
constexpr double CX = PW / 2.0, CY = PH / 2.0 - 6;

// A new shape needs a case in outlineOf. Board, Leaf, Tray and Fluted also get extra parts in
// drawPlate.
enum class Shape { Oval, Tray, Board, Leaf, Heart, Cloud, Flower, Fluted, Square, Star };
// None means only that rimPattern adds nothing; the board's grain, the leaf's veins and the paper
// plate's ribs come from drawPlate.
enum class Rim { None, Band, Dots, Checks, Stripes, Stars, Rainbow, Hearts, Chalk };

// The rim colour also paints the tray's handles and the leaf's veins, and in a darker tone the
// paper plate's ribs. Stars, Rainbow, Hearts and Chalk use fixed colours of their own instead.
struct PlateStyle {
    Shape shape;
    uint32_t body, rim;
    Rim pattern;
};

// The index is the plate's number and also goes into its random seed. drawPlate reads the table
// without wrapping, so only 0 to 14 are valid.
const PlateStyle kPlates[15] = {
    {Shape::Oval, 0xFFFFFF, 0x3F8EE8, Rim::Band},        // 0: the classic white plate, blue rim
    {Shape::Oval, 0xFFFFFF, 0xE53935, Rim::Checks},      // 1: picnic red checks
    {Shape::Fluted, 0xF5DFA8, 0xD9B878, Rim::None},      // 2: brown paper plate with ribbed rim
    {Shape::Board, 0xD9A05B, 0xB87A3A, Rim::None},       // 3: wooden board with a handle
    {Shape::Flower, 0xFF9CC2, 0xFF5C9A, Rim::Dots},      // 4: pink flower plate
    {Shape::Leaf, 0x7DD35A, 0x3E9A32, Rim::None},        // 5: green leaf platter
    {Shape::Tray, 0x5CC8F0, 0x2E7FC0, Rim::Stripes},     // 6: blue tray with handles
    {Shape::Oval, 0xFFE46B, 0xF2A41D, Rim::Dots},        // 7: yellow with orange dots
    {Shape::Heart, 0xFF5A6E, 0xC42A45, Rim::Hearts},     // 8: red heart plate
    {Shape::Square, 0xB9F0E8, 0x21B8B0, Rim::Band},      // 9: teal square plate
    {Shape::Cloud, 0xCFE6FF, 0x6FB2EE, Rim::None},       // 10: sky-blue cloud plate
    {Shape::Oval, 0x4A4E5A, 0x2C2F38, Rim::Chalk},       // 11: slate with chalk doodles
    {Shape::Star, 0xC9A3FF, 0x8E5BE0, Rim::Stars},       // 12: purple star plate
    {Shape::Oval, 0xEEDDFF, 0xFF9A2E, Rim::Rainbow},     // 13: lilac with a rainbow rim
    {Shape::Tray, 0xFF9A52, 0xD9651E, Rim::Checks},      // 14: orange checked tray
};

// The outline of the plate, scaled by k about the centre (k < 1 gives the well).
void outlineOf(cairo_t* cr, Shape s, double k) {
    // At k = 1 the half-axes give a plate from x = 12 to 548 and y = 8 to 360. The function only
    // adds a path; the caller decides whether to fill, stroke, clip or copy it. Corner radii and
    // offsets are scaled by k too, so the well keeps the plate's form.
    const double rx = 268 * k, ry = 176 * k;
    switch (s) {
    case Shape::Oval: ellipse(cr, CX, CY, rx, ry); break;
    // The tray reaches only about 230 pixels to each side, leaving space on the canvas for the
    // handles.
    case Shape::Tray: roundedRect(cr, CX - rx * 0.86, CY - ry, rx * 1.72, ry * 2, 50 * k); break;
    case Shape::Square: roundedRect(cr, CX - rx * 0.98, CY - ry, rx * 1.96, ry * 2, 80 * k); break;
    case Shape::Board: roundedRect(cr, CX - rx * 0.86, CY - ry * 0.92, rx * 1.72, ry * 1.84, 70 * k); break;
    case Shape::Leaf: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, CX - rx, CY);
        // The control points lie 1.25 ry above the axis, but the curve gets three quarters of the
        // way there, so the leaf stays within ry: about 165 of 176 pixels.
        cairo_curve_to(cr, CX - rx * 0.6, CY - ry * 1.25, CX + rx * 0.6, CY - ry * 1.25, CX + rx, CY);
        cairo_curve_to(cr, CX + rx * 0.6, CY + ry * 1.25, CX - rx * 0.6, CY + ry * 1.25, CX - rx, CY);
        cairo_close_path(cr);
        break;
    }
    case Shape::Heart: {
        // The squash applies only while the points are added. Cairo keeps the finished path when
        // the state is restored, so a later stroke has an even width instead of being flattened
        // with the heart.
        Saved sv(cr);
        cairo_translate(cr, CX, CY + 8 * k);
        cairo_scale(cr, 1.0, 0.78);
        heart(cr, 0, 0, rx * 1.75);
        break;
    }
    case Shape::Cloud: {
        std::vector<Pt> pts;
        for (int i = 0; i < 72; ++i) {
            const double a = 2 * kPi * i / 72;
            // The absolute sine with 4.5 turns makes nine puffs round the plate, with a sharp
            // notch between neighbours. The 72 samples give each puff eight points.
            const double bump = 1 + 0.06 * std::fabs(std::sin(a * 4.5));
            pts.push_back({CX + std::cos(a) * rx * 0.95 * bump, CY + std::sin(a) * ry * 0.95 * bump});
        }
        smoothClosed(cr, pts);
        break;
    }
    case Shape::Flower: case Shape::Fluted: {
        // The absolute cosine of a * petals / 2 peaks once per petal, so the numbers here are the
        // real counts: 10 petals or 36 ribs. With eight samples each, the fourth lands exactly on
        // the notch, where the radius drops to 0.93 for the flower and 0.98 for the ribs.
        const int petals = s == Shape::Flower ? 10 : 36;
        const double depth = s == Shape::Flower ? 0.07 : 0.02;
        std::vector<Pt> pts;
        for (int i = 0; i < petals * 8; ++i) {
            const double a = 2 * kPi * i / (petals * 8);
            const double bump = 1 - depth + depth * std::fabs(std::cos(a * petals / 2));
            pts.push_back({CX + std::cos(a) * rx * bump, CY + std::sin(a) * ry * bump});
        }
        smoothClosed(cr, pts);
        break;
    }
    case Shape::Star: {
        Saved sv(cr);
        cairo_translate(cr, CX, CY + 10 * k);
        cairo_scale(cr, 1.0, 0.68);
        star(cr, 0, 0, rx * 1.02, rx * 0.72, 6, -kPi / 2);
        break;
    }
    }
}

// Patterns may run past the plate or across its middle: the clip set by drawPlate trims the
// outside, and the well painted later hides the inside. Calling this without that clip would let
// checks and stripes spill over the canvas.
void rimPattern(cairo_t* cr, const PlateStyle& p, Rng& rng) {
    const Color rim = Color::hex(p.rim);
    switch (p.pattern) {
    case Rim::None: break;
    case Rim::Band:
        outlineOf(cr, p.shape, 0.92);
        stroke(cr, rim, 16);
        break;
    case Rim::Dots:
        for (int i = 0; i < 26; ++i) {
            const double a = 2 * kPi * i / 26;
            // The ring of 240 by 156 lies between the well's edge, about 209 by 137, and the
            // plate's edge at 268 by 176.
            circle(cr, CX + std::cos(a) * 240, CY + std::sin(a) * 156, 9);
        }
        fill(cr, rim);
        break;
    case Rim::Checks:
        for (int y = 0; y < PH; y += 28)
            for (int x = 0; x < PW; x += 28)
                if ((x / 28 + y / 28) % 2 == 0) cairo_rectangle(cr, x, y, 28, 28);
        fill(cr, rim, 0.85);
        break;
    case Rim::Stripes:
        // The stripes lean right by the full height, so they start at -PH: the first ends at the
        // top left corner. Starting at 0 would leave that corner bare.
        for (int x = -PH; x < PW; x += 36) {
            cairo_move_to(cr, x, PH);
            cairo_line_to(cr, x + PH, 0);
        }
        stroke(cr, rim, 12, 0.6);
        break;
    case Rim::Stars:
        for (int i = 0; i < 14; ++i) {
            const double a = 2 * kPi * i / 14;
            star(cr, CX + std::cos(a) * 232, CY + std::sin(a) * 136, 14, 6, 5);
        }
        fill(cr, Color::hex(0xFFE14D));
        break;
    case Rim::Rainbow: {
        const uint32_t bands[6] = {0xFF4B4B, 0xFF9A2E, 0xFFE14D, 0x5CC45A, 0x2E9BF0, 0x9B5BE0};
        // Each ring is 8 pixels wide and 8 pixels further in than the last, so the colours touch
        // without gaps. The radii are fixed and ignore the plate's shape, which suits the oval.
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, CX, CY, 262 - i * 8, 170 - i * 8);
            stroke(cr, Color::hex(bands[i]), 8);
        }
        break;
    }
    case Rim::Hearts:
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * kPi * i / 12 + 0.2;
            heart(cr, CX + std::cos(a) * 180, CY + std::sin(a) * 120 + 10, 26);
        }
        fill(cr, Color::hex(0xFFD0DA));
        break;
    case Rim::Chalk:
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * kPi * i / 10;
            // This is the one pattern that uses the generator: each star gets a random turn. It is
            // stroked at once, so overlapping lines would add up like chalk.
            star(cr, CX + std::cos(a) * 225, CY + std::sin(a) * 140, 13, 6, 5, rng.range(0, 1));
            stroke(cr, col::white, 2.5, 0.8);
        }
        break;
    }
}

// The glaze of the well: a sheen from its middle to a faintly darker edge, a ring half-way out
// and a scatter of little dots a shade darker than the well, so the part under the food has a
// face of its own when a bite lays it bare.
void wellGlaze(cairo_t* cr, const PlateStyle& p, cairo_path_t* well) {
    const Color body = Color::hex(p.body), rim = Color::hex(p.rim);
    Saved clip(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, well);
    cairo_clip(cr);
    const Color edge = body.darker(0.12);
    cairo_pattern_t* g = cairo_pattern_create_radial(CX, CY, 20, CX, CY, 230);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, 0.5);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    ellipse(cr, CX, CY, 268 * 0.5, 176 * 0.5);
    stroke(cr, rim, 3, 0.3);
    const Color dot = body.darker(0.25);
    for (int row = 0; row * 24 < PH; ++row)
        for (int col = 0; col * 28 < PW; ++col) circle(cr, col * 28 + (row % 2) * 14, row * 24, 4.5);
    fill(cr, dot, 0.7);
}

void drawPlate(cairo_t* cr, int i) {
    const PlateStyle& p = kPlates[i];
    Rng rng(seedOf("plate") + i);
    const Color body = Color::hex(p.body), rim = Color::hex(p.rim);
    dropShadow(cr, CX, CY + 24, 270, 165, 0.22);

    if (p.shape == Shape::Board) {
        // The board's handle, to the right, with a hole.
        roundedRect(cr, CX + 200, CY - 34, 70, 68, 30);
        paint(cr, body, Shade().gloss(0.2));
        circle(cr, CX + 246, CY, 11);
        fill(cr, body.darker(0.55));
    }
    if (p.shape == Shape::Tray) {
        for (int s = -1; s <= 1; s += 2) {
            roundedRect(cr, CX + s * 248 - 22, CY - 50, 44, 100, 20);
            paint(cr, rim, Shade().gloss(0.3));
            roundedRect(cr, CX + s * 252 - 8, CY - 28, 16, 56, 8);
            fill(cr, rim.darker(0.5));
        }
    }

    outlineOf(cr, p.shape, 1.0);
    cairo_path_t* shape = cairo_copy_path(cr);
    paint(cr, body, Shade().dark(0.22).gloss(0.0).noOutline());
    {
        Saved clip(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);
        rimPattern(cr, p, rng);
        if (p.shape == Shape::Board || p.shape == Shape::Leaf) {
            // Wood grain or leaf veins instead of a rim.
            const Color line = p.shape == Shape::Board ? body.darker(0.3) : rim;
            if (p.shape == Shape::Board) {
                for (int k = 0; k < 9; ++k) {
                    const double y = CY - 140 + k * 35 + rng.range(-6, 6);
                    cairo_move_to(cr, CX - 240, y);
                    cairo_curve_to(cr, CX - 80, y - 12, CX + 80, y + 12, CX + 240, y);
                }
                stroke(cr, line, 4, 0.6);
            } else {
                cairo_move_to(cr, CX - 250, CY);
                cairo_line_to(cr, CX + 250, CY);
                for (int k = -3; k <= 3; ++k) {
                    cairo_move_to(cr, CX + k * 62, CY);
                    cairo_line_to(cr, CX + k * 62 + 50, CY - 110);
                    cairo_move_to(cr, CX + k * 62, CY);
                    cairo_line_to(cr, CX + k * 62 + 50, CY + 110);
                }
                stroke(cr, line, 6, 0.7);
            }
        }
        if (p.shape == Shape::Fluted) {
            for (int k = 0; k < 72; ++k) {
                const double a = 2 * kPi * k / 72;
                cairo_move_to(cr, CX + std::cos(a) * 222, CY + std::sin(a) * 140);
                cairo_line_to(cr, CX + std::cos(a) * 268, CY + std::sin(a) * 176);
            }
            stroke(cr, rim.darker(0.12), 3);
        }
        // The well: a slightly shaded inner part where the food lies.
        if (p.shape != Shape::Board && p.shape != Shape::Leaf) {
            outlineOf(cr, p.shape, 0.78);
            cairo_path_t* well = cairo_copy_path(cr);
            Shade ws;
            ws.shadow = 0;
            ws.highlight = 0.0;
            ws.outline = 0;
            paint(cr, body, ws);
            wellGlaze(cr, p, well);
            cairo_append_path(cr, well);
            stroke(cr, body.darker(0.18), 6, 0.7);
            cairo_append_path(cr, well);
            cairo_path_destroy(well);
            if (p.pattern == Rim::Chalk) {
                outlineOf(cr, p.shape, 0.78);
                stroke(cr, col::white, 2, 0.5);
            }
        }
        // A soft gloss on the upper left of the plate.
        ellipse(cr, CX - 120, CY - 110, 120, 34);
        fill(cr, col::white, 0.3);
    }
    cairo_append_path(cr, shape);
    stroke(cr, body.ink(), OL());
    cairo_path_destroy(shape);
}

}  // namespace

ItemArt plateArt(int i) {
    // The number is captured by value because drawing happens after this call returns. Each
    // drawing seeds its own generator, so repeated drawings of a plate match.
    return {PW, PH, [i](cairo_t* cr) { drawPlate(cr, i); }};
}

void addPlates(Registry& r) { addCategoryPictures(r, Category::Plates); }

}  // namespace assetgen
