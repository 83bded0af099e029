// The seventy-eight vegetables: twenty-six kinds (tomato slices, pickles, onion rings, lettuce,
// olives, peppers, corn…), each in three layouts (three big pieces in a row, five in a row, a
// scattered handful), ordered so that grid neighbours are always different vegetables.
#include "Families.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using Unit = std::function<void(cairo_t*, double x, double y, double r, Rng&)>;

void ringSlice(cairo_t* cr, double x, double y, double r, const Color& skin, const Color& flesh) {
    circle(cr, x, y, r);
    paint(cr, skin, Shade().gloss(0.3));
    circle(cr, x, y, r * 0.82);
    paint(cr, flesh, Shade().gloss(0.35).line(0.5));
}

void seedsRing(cairo_t* cr, double x, double y, double r, int n, const Color& c, double sr) {
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        ellipse(cr, x + std::cos(a) * r, y + std::sin(a) * r, sr, sr * 0.6);
    }
    fill(cr, c);
}


const std::vector<Unit>& units() {
    static const std::vector<Unit> u = {
        // 0 tomato slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            ringSlice(cr, x, y, r, Color::hex(0xE8282B), Color::hex(0xFF5A4A));
            for (int k = 0; k < 4; ++k) {
                const double a = kPi / 2 * k + 0.4;
                ellipse(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45, r * 0.22, r * 0.15);
                paint(cr, Color::hex(0xFFB08A), Shade().flat().line(0.3));
            }
        },
        // 1 cucumber slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            ringSlice(cr, x, y, r, Color::hex(0x2E8B3A), Color::hex(0xCFF2A8));
            seedsRing(cr, x, y, r * 0.42, 8, Color::hex(0xF4FFE0), r * 0.1);
        },
        // 2 red onion ring
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            for (double k : {1.0, 0.72}) {
                circle(cr, x, y, r * k);
                inkedStroke(cr, Color::hex(0xB05AC8), r * 0.16, Shade().gloss(0.4).dark(0.1));
            }
        },
        // 3 pickle slice with ridges
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            std::vector<Pt> pts;
            for (int i = 0; i < 48; ++i) {
                const double a = 2 * kPi * i / 48, k = 1 - 0.06 * (i % 2);
                pts.push_back({x + std::cos(a) * r * k, y + std::sin(a) * r * k});
            }
            smoothClosed(cr, pts);
            paint(cr, Color::hex(0x7DAA2E), Shade().gloss(0.35));
            circle(cr, x, y, r * 0.7);
            fill(cr, Color::hex(0xB8D85A));
            seedsRing(cr, x, y, r * 0.35, 6, Color::hex(0xE8F2A0), r * 0.1);
        },
        // 4 lettuce leaf
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            blob(cr, x, y, r * 1.2, r * 0.85, 14, 0.18, rng);
            paint(cr, Color::hex(0x7ED957), Shade().gloss(0.4));
            cairo_move_to(cr, x - r, y + r * 0.2);
            cairo_curve_to(cr, x - r * 0.3, y - r * 0.1, x + r * 0.3, y + r * 0.1, x + r, y - r * 0.2);
            stroke(cr, Color::hex(0xC8F2A0), r * 0.12);
        },
        // 5 jalapeño ring
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            circle(cr, x, y, r * 0.85);
            inkedStroke(cr, Color::hex(0x3A9A2A), r * 0.25, Shade().gloss(0.3));
            seedsRing(cr, x, y, r * 0.35, 5, Color::hex(0xFFF6C8), r * 0.13);
        },
        // 6 black olive ring
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            circle(cr, x, y, r * 0.7);
            inkedStroke(cr, Color::hex(0x2E2A33), r * 0.42, Shade().gloss(0.5));
        },
        // 7 green olive with pimento
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            ellipse(cr, x, y, r, r * 0.8);
            paint(cr, Color::hex(0x8DB83A), Shade().gloss(0.5));
            circle(cr, x, y, r * 0.35);
            paint(cr, Color::hex(0xE8282B), Shade().gloss(0.3).line(0.5));
        },
        // 8 red pepper strip
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            cairo_move_to(cr, x - r, y + r * 0.3);
            cairo_curve_to(cr, x - r * 0.3, y - r * 0.5, x + r * 0.3, y - r * 0.5, x + r, y + r * 0.3);
            inkedStroke(cr, Color::hex(0xE83A2A), r * 0.45, Shade().gloss(0.6));
        },
        // 9 corn kernels
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            for (int k = 0; k < 4; ++k) {
                roundedRect(cr, x - r * 0.5 + (k % 2) * r * 0.55, y - r * 0.5 + (k / 2) * r * 0.55, r * 0.48, r * 0.5, r * 0.2);
                paint(cr, Color::hex(0xFFD23A), Shade().gloss(0.5).line(0.6));
            }
            (void)rng;
        },
        // 10 peas
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            for (int k = 0; k < 3; ++k) {
                circle(cr, x - r * 0.5 + k * r * 0.5, y + (k == 1 ? -r * 0.3 : r * 0.1), r * 0.34);
                paint(cr, Color::hex(0x6CC644), Shade().gloss(0.6).line(0.7));
            }
        },
        // 11 carrot coin
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            ringSlice(cr, x, y, r * 0.9, Color::hex(0xF27A1A), Color::hex(0xFF9A3C));
            circle(cr, x, y, r * 0.3);
            fill(cr, Color::hex(0xFFB86A));
        },
        // 12 mushroom slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, kPi, 2 * kPi);
            cairo_line_to(cr, x + r * 0.3, y);
            cairo_line_to(cr, x + r * 0.3, y + r * 0.7);
            cairo_line_to(cr, x - r * 0.3, y + r * 0.7);
            cairo_line_to(cr, x - r * 0.3, y);
            cairo_close_path(cr);
            paint(cr, Color::hex(0xE8D2B8), Shade().gloss(0.4));
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r * 0.8, kPi, 2 * kPi);
            stroke(cr, Color::hex(0xA88A6A), r * 0.1);
        },
        // 13 broccoli floret
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            roundedRect(cr, x - r * 0.18, y, r * 0.36, r * 0.9, r * 0.1);
            paint(cr, Color::hex(0x9AD26A), Shade().gloss(0.3));
            for (int k = 0; k < 5; ++k) {
                const double a = kPi + kPi * k / 4;
                circle(cr, x + std::cos(a) * r * 0.45, y - r * 0.1 + std::sin(a) * r * 0.4, r * 0.36);
            }
            paint(cr, Color::hex(0x2E9A3A), Shade().gloss(0.4));
        },
        // 14 avocado slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            Saved s(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, 0.4);
            ellipse(cr, 0, 0, r * 1.05, r * 0.55);
            paint(cr, Color::hex(0x2E6B22), Shade().gloss(0.2));
            ellipse(cr, 0, -r * 0.04, r * 0.92, r * 0.42);
            paint(cr, Color::hex(0xC8E87A), Shade().gloss(0.4).line(0.5));
        },
        // 15 radish slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            ringSlice(cr, x, y, r * 0.9, Color::hex(0xE8286B), Color::hex(0xFFF4F8));
        },
        // 16 red cabbage shreds
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            for (int k = 0; k < 4; ++k) {
                const double a = rng.range(-0.6, 0.6);
                cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a) + k * 5 - 8);
                cairo_curve_to(cr, x, y - 10, x, y + 10, x + r * std::cos(a), y + r * std::sin(a) + k * 5 - 8);
                inkedStroke(cr, Color::hex(0x8E3AA8), r * 0.14, Shade().gloss(0.3).line(0.6));
            }
        },
        // 17 spring onion bits
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            for (int k = 0; k < 4; ++k) {
                circle(cr, x + rng.range(-r, r) * 0.6, y + rng.range(-r, r) * 0.5, r * 0.25);
                inkedStroke(cr, Color::hex(0x4CC43A), r * 0.12, Shade().flat().line(0.6));
            }
        },
        // 18 sauerkraut strands
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            for (int k = 0; k < 5; ++k) {
                const double dy = rng.range(-r, r) * 0.5;
                cairo_move_to(cr, x - r, y + dy);
                cairo_curve_to(cr, x - r * 0.3, y + dy - 12, x + r * 0.3, y + dy + 12, x + r, y + dy);
                inkedStroke(cr, Color::hex(0xF2E8A0), r * 0.12, Shade().flat().line(0.6));
            }
        },
        // 19 cherry tomato half
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            circle(cr, x, y, r * 0.8);
            paint(cr, Color::hex(0xFF3A2A), Shade().gloss(0.7));
            star(cr, x, y - r * 0.72, r * 0.3, r * 0.12, 5);
            paint(cr, Color::hex(0x3A9A2A), Shade().flat().line(0.5));
        },
        // 20 yellow pepper ring
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            std::vector<Pt> pts;
            for (int i = 0; i < 8; ++i) {
                const double a = 2 * kPi * i / 8;
                pts.push_back({x + std::cos(a) * r * (0.85 + 0.1 * (i % 2)), y + std::sin(a) * r * (0.85 + 0.1 * (i % 2))});
            }
            smoothClosed(cr, pts);
            inkedStroke(cr, Color::hex(0xFFD21A), r * 0.2, Shade().gloss(0.5));
            (void)rng;
        },
        // 21 beet slice
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            circle(cr, x, y, r * 0.9);
            paint(cr, Color::hex(0x9A1A4A), Shade().gloss(0.4));
            for (double k : {0.65, 0.4}) {
                circle(cr, x, y, r * k);
                stroke(cr, Color::hex(0xD8487A), r * 0.08);
            }
        },
        // 22 green bean
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            cairo_move_to(cr, x - r, y - r * 0.2);
            cairo_curve_to(cr, x - r * 0.3, y + r * 0.4, x + r * 0.3, y - r * 0.4, x + r, y + r * 0.2);
            inkedStroke(cr, Color::hex(0x4CAF3A), r * 0.3, Shade().gloss(0.5));
        },
        // 23 basil leaves
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            leafShape(cr, x - r * 0.3, y, r * 0.7, -0.5, Color::hex(0x2E9A3A));
            leafShape(cr, x + r * 0.35, y + r * 0.1, r * 0.6, 0.6, Color::hex(0x45B84A));
        },
        // 24 chopped white onion
        [](cairo_t* cr, double x, double y, double r, Rng& rng) {
            for (int k = 0; k < 4; ++k) {
                Saved s(cr);
                cairo_translate(cr, x + rng.range(-r, r) * 0.5, y + rng.range(-r, r) * 0.4);
                cairo_rotate(cr, rng.range(0, kPi));
                roundedRect(cr, -r * 0.22, -r * 0.22, r * 0.44, r * 0.44, r * 0.1);
                paint(cr, Color::hex(0xFAF6EA), Shade().gloss(0.4).line(0.6));
            }
        },
        // 25 celery slice (a crescent)
        [](cairo_t* cr, double x, double y, double r, Rng&) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y + r * 0.3, r * 0.8, kPi * 1.05, kPi * 1.95);
            cairo_arc_negative(cr, x, y + r * 0.45, r * 0.5, kPi * 1.9, kPi * 1.1);
            cairo_close_path(cr);
            paint(cr, Color::hex(0xA8D86A), Shade().gloss(0.4));
        },
    };
    return u;
}

struct Layout { int w, h, n; double r; };
const Layout kLayouts[3] = {{380, 140, 3, 52}, {420, 110, 5, 38}, {340, 150, 7, 30}};

void drawVeggie(cairo_t* cr, int i) {
    const int type = i % 26, variant = i / 26;
    const Layout& L = kLayouts[variant % 3];
    Rng rng(seedOf("veggie") + i);
    const Unit& unit = units()[type];
    for (int k = 0; k < L.n; ++k) {
        double x, y;
        if (variant < 2) {
            x = L.r + 14 + (L.w - 2 * L.r - 28) * k / std::max(1, L.n - 1);
            y = L.h / 2.0 + ((k % 2) ? -L.h * 0.08 : L.h * 0.08);
        } else {
            // A little heap: two rows, staggered.
            const int row = k % 2;
            x = L.r + 12 + (L.w - 2 * L.r - 24) * k / (L.n - 1.0);
            y = L.h / 2.0 + (row ? -L.r * 0.75 : L.r * 0.75);
        }
        unit(cr, x, y, L.r, rng);
    }
}

}  // namespace

ItemArt veggieArt(int i) {
    const Layout& L = kLayouts[(i / 26) % 3];
    return {L.w, L.h, [i](cairo_t* cr) { drawVeggie(cr, i); }};
}

void addVeggies(Registry& r) { addCategoryPictures(r, Category::Veggies); }

}  // namespace assetgen
