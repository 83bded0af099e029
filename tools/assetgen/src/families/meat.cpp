// Meats and cheeses laid over the hot dog: cheese slices and wedges, bacon, pepperoni, ham,
// salami, chili, an egg, meatballs… Each has its own shape and size, not just its own colour.
#include "Families.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

const Color kCheddar = Color::hex(0xFFC21A), kSwiss = Color::hex(0xFFE27A), kBacon = Color::hex(0xD9485A),
            kFat = Color::hex(0xFFD9D2), kPepperoni = Color::hex(0xD63A2A), kHam = Color::hex(0xFF9CA8);

// A melting cheese slice: a square with drips along its lower edge.
void cheeseSlice(cairo_t* cr, double w, double h, const Color& c, int drips) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, w - 14, 10);
    cairo_line_to(cr, w - 12, h * 0.55);
    // The outline arrives from the right edge, so the drips are added from last to first; counting
    // upwards would make the edge cross itself. For w = 300 and four drips the centres come at x =
    // 252, 184, 116 and 48.
    for (int i = drips - 1; i >= 0; --i) {
        const double x = 14 + (w - 28) * (i + 0.5) / drips;
        // Even drips are longer than odd ones. A Bézier curve covers only three quarters of the
        // distance to its two control points, so with h = 170 an even drip has len 68 but hangs 51
        // pixels below the edge.
        const double len = (i % 2 ? 0.28 : 0.4) * h;
        const double dw = (w - 28) / drips * 0.22;
        cairo_line_to(cr, x + dw * 1.6, h * 0.55);
        cairo_curve_to(cr, x + dw, h * 0.55 + len, x - dw, h * 0.55 + len, x - dw * 1.6, h * 0.55);
    }
    cairo_line_to(cr, 14, h * 0.55);
    cairo_close_path(cr);
    paint(cr, c, Shade().gloss(0.5));
}

// Each strip is a closed ribbon between two parallel wavy edges, painted whole before its streak
// of fat and before the next strip.
void bacon(cairo_t* cr, double w, double h, int strips) {
    for (int s = 0; s < strips; ++s) {
        const double y = h * (s + 0.5) / strips;
        std::vector<Pt> top, bot;
        // A strip takes 62 % of its share of the height, which leaves room for the 9-pixel wave.
        // With h = 130 and two strips, the sampled edges come no nearer than about 6 pixels to
        // each other.
        const double th = h / strips * 0.62;
        for (int i = 0; i <= 8; ++i) {
            // Adding s shifts the wave by one radian per strip, so neighbouring strips don't
            // ripple in step.
            const double x = 16 + (w - 32) * i / 8.0, wave = 9 * std::sin(i * 1.6 + s);
            top.push_back({x, y - th / 2 + wave});
            bot.push_back({x, y + th / 2 + wave});
        }
        std::vector<Pt> ring = top;
        // The lower edge is added backwards so the ring runs once round the strip; in forward
        // order the shape would cross itself.
        for (auto it = bot.rbegin(); it != bot.rend(); ++it) ring.push_back(*it);
        smoothClosed(cr, ring, 0.6);
        paint(cr, kBacon, Shade().gloss(0.35));
        std::vector<Pt> mid;
        // The end samples are left out so the fat stops short of the strip's ends. The 0.6 to 0.4
        // mix lifts it a tenth of the thickness above the middle, about 4 pixels for a 40-pixel
        // strip.
        for (size_t i = 1; i + 1 < top.size(); ++i) mid.push_back({top[i].x, (top[i].y * 0.6 + bot[i].y * 0.4)});
        smoothOpen(cr, mid);
        stroke(cr, kFat, th * 0.2);
    }
}

// The circles are spread so that the first and last stay 8 pixels from the sides, and alternate
// ones sit lower and higher. For w = 380, n = 4 and r = 44 the centres are x = 52, 144, 236 and
// 328. The detail callback gets the centre and radius of a circle just painted, so it draws on top
// of it; it may be empty.
void rowOfCircles(cairo_t* cr, double w, double h, int n, const Color& c, double r,
                  const std::function<void(double, double, double)>& detail) {
    for (int i = 0; i < n; ++i) {
        // The max keeps n = 1 from dividing by zero; a single circle then sits at the left end,
        // not in the middle.
        const double x = r + 8 + (w - 2 * r - 16) * i / std::max(1, n - 1);
        const double y = h / 2 + ((i % 2) ? -h * 0.1 : h * 0.1);
        circle(cr, x, y, r);
        paint(cr, c, Shade().gloss(0.4));
        if (detail) detail(x, y, r);
    }
}

// Each wedge takes a third of the width between 20-pixel margins, less a 6-pixel gap. Its holes
// step down by 22 pixels from 45 % of the height, around the line below the tip.
void swissWedges(cairo_t* cr, double w, double h, Rng& rng) {
    for (int i = 0; i < 3; ++i) {
        const double x = 20 + i * (w - 40) / 3;
        roundedPolygon(cr, {{x, h - 16}, {x + (w - 40) / 3 - 6, h - 16}, {x + (w - 40) / 6, 14}}, 10);
        paint(cr, kSwiss, Shade().gloss(0.4));
        for (int k = 0; k < 3; ++k) {
            circle(cr, x + (w - 40) / 6 + rng.range(-18, 18), h * 0.45 + k * 22, rng.range(5, 9));
            fill(cr, Color::hex(0xE0B84A));
        }
    }
}

// The base is painted first and the bits are scattered over it. Their ranges are pulled in by 40
// and 10 pixels, because these limit the centres and each bit still needs room for its own size.
void heap(cairo_t* cr, double w, double h, const Color& c, Rng& rng, const Color& bits, int nBits, double bitR) {
    blob(cr, w / 2, h * 0.55, w / 2 - 14, h * 0.38, 14, 0.12, rng);
    paint(cr, c, Shade().gloss(0.35));
    for (int i = 0; i < nBits; ++i) {
        // The square root spreads the bits evenly over the area. Without it they would crowd in
        // the middle: half of them, instead of a quarter, would fall within half the radius.
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uniform());
        ellipse(cr, w / 2 + std::cos(a) * d * (w / 2 - 40), h * 0.55 + std::sin(a) * d * (h * 0.3 - 10), bitR * 1.3, bitR);
        paint(cr, bits, Shade().gloss(0.4).line(0.6));
    }
}

// A strand is centred on a random point and tilted at most 0.5 radians, so the heap lies mostly
// along the hot dog. The two control points, 12 pixels above and below the centre, give it a
// slight S. Each is inked separately, so later strands cross over earlier ones.
void strands(cairo_t* cr, double w, double h, const Color& c, Rng& rng, int n, double thick) {
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(30, w - 30), y = rng.range(h * 0.25, h * 0.75);
        const double a = rng.range(-0.5, 0.5), len = rng.range(40, 80);
        cairo_move_to(cr, x - std::cos(a) * len / 2, y - std::sin(a) * len / 2);
        cairo_curve_to(cr, x, y - 12, x, y + 12, x + std::cos(a) * len / 2, y + std::sin(a) * len / 2);
        inkedStroke(cr, c, thick, Shade().gloss(0.3).dark(0.2).line(0.6));
    }
}

// The size is what callers see as the picture's canvas, while draw works with its own literal
// coordinates. When one changes, the other has to change with it.
struct Meat { int w, h; std::function<void(cairo_t*, Rng&)> draw; };

// The position in this list is the item's number. Inserting or reordering entries gives later
// items another picture, so new ones belong at the end.
std::vector<Meat> meats() {
    return {
        {300, 170, [](cairo_t* cr, Rng&) { cheeseSlice(cr, 300, 170, kCheddar, 4); }},
        {400, 130, [](cairo_t* cr, Rng&) { bacon(cr, 400, 130, 2); }},
        {380, 120, [](cairo_t* cr, Rng& rng) {
            // The 0.55 keeps the specks inside the slice: at most 24 pixels off on each axis, so
            // about 34 diagonally, plus a radius of 4, against a slice radius of 44.
            rowOfCircles(cr, 380, 120, 4, kPepperoni, 44, [&](double x, double y, double r) {
                for (int k = 0; k < 5; ++k) { circle(cr, x + rng.range(-r, r) * 0.55, y + rng.range(-r, r) * 0.55, 4); fill(cr, Color::hex(0xA32418)); }
            });
        }},
        {260, 170, [](cairo_t* cr, Rng&) {
            // A folded ham slice.
            ellipse(cr, 130, 90, 112, 70);
            paint(cr, kHam, Shade().gloss(0.4));
            ellipse(cr, 130, 90, 96, 56);
            stroke(cr, Color::hex(0xFFD6DC), 8);
            cairo_move_to(cr, 40, 110);
            cairo_curve_to(cr, 100, 60, 160, 60, 220, 110);
            stroke(cr, Color::hex(0xE07A88), 5);
        }},
        {390, 120, [](cairo_t* cr, Rng&) {
            // Nacho cheese poured in a wave with drips.
            cairo_move_to(cr, 20, 50);
            // Each curve starts where the last one ended, so the six sections form one path and
            // get one continuous outline. The ends fall at x = 80, 138 and so on up to 370.
            for (int i = 0; i < 6; ++i) cairo_curve_to(cr, 30 + i * 60, 20, 50 + i * 60, 80, 80 + i * 58, 50);
            inkedStroke(cr, Color::hex(0xFF9A1A), 30, Shade().gloss(0.5));
            // The drips come after the wave and share its colour, so they cover its lower outline
            // where they meet.
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, 60 + i * 66, 84 + (i % 2) * 10, 10, 18);
                paint(cr, Color::hex(0xFF9A1A), Shade().gloss(0.4).line(0.7));
            }
        }},
        {360, 140, [](cairo_t* cr, Rng& rng) { swissWedges(cr, 360, 140, rng); }},
        {340, 140, [](cairo_t* cr, Rng& rng) {
            // Salami slices overlapping in a fan.
            for (int i = 0; i < 4; ++i) {
                // The centres are 74 pixels apart and the slices 108 wide, so each one covers the
                // right edge of the slice before it by about a third.
                const double x = 60 + i * 74, y = 72 + (i % 2 ? -8 : 8);
                circle(cr, x, y, 54);
                paint(cr, Color::hex(0xA8283A), Shade().gloss(0.35));
                for (int k = 0; k < 9; ++k) { circle(cr, x + rng.range(-34, 34), y + rng.range(-34, 34), rng.range(3, 6)); fill(cr, Color::hex(0xFFE0E0)); }
            }
        }},
        {380, 130, [](cairo_t* cr, Rng& rng) { heap(cr, 380, 130, Color::hex(0xA8401E), rng, Color::hex(0x6A1E12), 14, 9); }},
        {380, 110, [](cairo_t* cr, Rng& rng) { strands(cr, 380, 110, Color::hex(0xFFB21A), rng, 26, 7); }},
        {380, 100, [](cairo_t* cr, Rng& rng) {
            // Crispy bacon bits.
            for (int i = 0; i < 22; ++i) {
                blob(cr, rng.range(30, 350), rng.range(25, 75), rng.range(10, 16), rng.range(8, 12), 6, 0.35, rng);
                // Every third bit, starting with the first, is the paler colour: 8 of the 22.
                paint(cr, i % 3 ? Color::hex(0xB83A3A) : Color::hex(0xE88A7A), Shade().gloss(0.3).line(0.7));
            }
        }},
        {230, 170, [](cairo_t* cr, Rng& rng) {
            // A fried egg.
            blob(cr, 115, 88, 100, 72, 10, 0.12, rng);
            paint(cr, col::white, Shade().gloss(0.3).dark(0.12));
            circle(cr, 108, 82, 36);
            paint(cr, Color::hex(0xFFB81A), Shade().gloss(0.7));
        }},
        {380, 110, [](cairo_t* cr, Rng&) {
            rowOfCircles(cr, 380, 110, 5, Color::hex(0xFFFDF2), 34, [&](double x, double y, double r) { sparkle(cr, x - r * 0.35, y - r * 0.35, r * 0.3); });
        }},
        {370, 130, [](cairo_t* cr, Rng&) {
            // Turkey slices, folded like ribbons.
            for (int i = 0; i < 3; ++i) {
                const double x = 88 + i * 97;
                cairo_move_to(cr, x - 40, 34);
                // The control points swing right and then back left past the middle, which folds
                // the thick stroke into an S.
                cairo_curve_to(cr, x + 16, 24, x - 24, 106, x + 40, 96);
                inkedStroke(cr, Color::hex(0xF2D2A8), 46, Shade().gloss(0.4));
            }
        }},
        {360, 120, [](cairo_t* cr, Rng& rng) {
            // Cheese cubes, tumbled.
            for (int i = 0; i < 6; ++i) {
                // Restoring the state after each cube undoes its shift and turn; otherwise they
                // would add up from cube to cube.
                Saved s(cr);
                cairo_translate(cr, 45 + i * 54, 60 + (i % 2 ? -16 : 16));
                cairo_rotate(cr, rng.range(-0.5, 0.5));
                roundedRect(cr, -24, -24, 48, 48, 9);
                paint(cr, i % 2 ? Color::hex(0xFFD23A) : Color::hex(0xFF9A1A), Shade().gloss(0.5));
            }
        }},
        {380, 110, [](cairo_t* cr, Rng& rng) { strands(cr, 380, 110, Color::hex(0x9A5A2E), rng, 18, 13); }},
        {390, 110, [](cairo_t* cr, Rng&) {
            rowOfCircles(cr, 390, 110, 5, Color::hex(0x8A4A2A), 36, [&](double x, double y, double r) {
                circle(cr, x + r * 0.2, y + r * 0.1, r * 0.25);
                fill(cr, Color::hex(0xB83A1A), 0.6);
            });
        }},
        {400, 90, [](cairo_t* cr, Rng&) {
            // A twisted string-cheese rope.
            for (int k = 0; k < 2; ++k) {
                // Both strands pass through the same points at y = 45, every 60 pixels from x = 20
                // to 380, and bulge to opposite sides between them. The second is drawn wholly
                // over the first.
                cairo_move_to(cr, 20, 45);
                for (int i = 0; i < 6; ++i)
                    cairo_curve_to(cr, 40 + i * 60, k ? 15 : 75, 60 + i * 60, k ? 75 : 15, 80 + i * 60, 45);
                inkedStroke(cr, k ? Color::hex(0xFFF6D8) : Color::hex(0xFFC84A), 22, Shade().gloss(0.4));
            }
        }},
        {380, 130, [](cairo_t* cr, Rng&) {
            // Roast beef slices folded into waves.
            for (int i = 0; i < 3; ++i) {
                const double x = 20 + i * 115;
                // The points go along the top from left to right and back along the bottom. A
                // slice is 120 wide and the step is 115, so neighbours overlap by 5 pixels.
                std::vector<Pt> pts = {{x, 40}, {x + 40, 20}, {x + 80, 50}, {x + 120, 30}, {x + 120, 100}, {x + 80, 115}, {x + 40, 90}, {x, 110}};
                smoothClosed(cr, pts, 0.8);
                paint(cr, Color::hex(0xB8505A), Shade().gloss(0.35));
                cairo_move_to(cr, x + 10, 75);
                cairo_curve_to(cr, x + 40, 60, x + 80, 90, x + 110, 70);
                stroke(cr, Color::hex(0xE8A0A8), 5);
            }
        }},
    };
}

}  // namespace

// The table is built on the first call and kept until the program ends, which is why the returned
// function may hold a reference to its entry. An index past the end wraps round to the start.
ItemArt meatArt(int i) {
    static const std::vector<Meat> all = meats();
    const Meat& m = all[i % all.size()];
    return {m.w, m.h, [&m, i](cairo_t* cr) {
        // A new generator for each drawing makes the picture and its icon show the same random
        // details. The seed uses i before wrapping, so a repeated entry has a seed of its own.
        Rng rng(seedOf("meat") + i);
        m.draw(cr, rng);
    }};
}

void addMeat(Registry& r) { addCategoryPictures(r, Category::Meat); }

}  // namespace assetgen
