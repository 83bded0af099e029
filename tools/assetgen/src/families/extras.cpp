// The eighty-two extras: toy-like toppings that sit on top of everything (flags, stars, hearts,
// candles, googly eyes, crowns, balloons…). Twenty-eight kinds, each in up to three sizes and
// colours, ordered so that grid neighbours are always different kinds.
#include "Families.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

const uint32_t kPalette[6] = {0xFF4B6B, 0xFFD23A, 0x3CC35B, 0x2E9BF0, 0xB06AE8, 0xFF8A1C};

// Every kind draws centred on (0, 0) in a 200 × 200 box; the caller scales.
using Kind = std::function<void(cairo_t*, const Color& c, const Color& c2, Rng&)>;

void stick(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    inkedStroke(cr, Color::hex(0xF2D2A0), 8, Shade().flat());
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        // 0 a flag on a toothpick
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            stick(cr, -40, 90, -40, -85);
            roundedPolygon(cr, {{-40, -85}, {70, -60}, {-40, -20}}, 6);
            paint(cr, c, Shade().gloss(0.4));
            star(cr, -5, -55, 14, 6, 5);
            fill(cr, c2.lighter(0.3));
        },
        // 1 a star with a face
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            star(cr, 0, 6, 92, 44, 5);
            paint(cr, c, Shade().gloss(0.6));
            circle(cr, -18, 0, 7); circle(cr, 18, 0, 7); fill(cr, col::outline);
            cairo_new_sub_path(cr); cairo_arc(cr, 0, 12, 16, 0.3, kPi - 0.3); stroke(cr, col::outline, 5);
        },
        // 2 a heart
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            heart(cr, 0, 0, 170);
            paint(cr, c, Shade().gloss(0.6));
        },
        // 3 three birthday candles
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            for (int i = -1; i <= 1; ++i) {
                const double x = i * 52, top = -30 + std::abs(i) * 16;
                roundedRect(cr, x - 13, top, 26, 110 - std::abs(i) * 16, 6);
                paint(cr, i ? c : c2, Shade().gloss(0.5));
                for (int s = 0; s < 3; ++s) { cairo_move_to(cr, x - 13, top + 20 + s * 28); cairo_line_to(cr, x + 13, top + 8 + s * 28); }
                stroke(cr, col::white, 5, 0.8);
                ellipse(cr, x, top - 26, 12, 20);
                paint(cr, Color::hex(0xFFB21A), Shade().gloss(0.6).ink(Color::hex(0xC2410C)));
                ellipse(cr, x, top - 22, 5, 9); fill(cr, Color::hex(0xFFF4B0));
            }
        },
        // 4 sprinkles
        [](cairo_t* cr, const Color&, const Color&, Rng& rng) {
            for (int i = 0; i < 34; ++i) {
                Saved s(cr);
                cairo_translate(cr, rng.range(-85, 85), rng.range(-80, 80));
                cairo_rotate(cr, rng.range(0, kPi));
                roundedRect(cr, -12, -4.5, 24, 9, 4.5);
                paint(cr, Color::hex(kPalette[i % 6]), Shade().flat().line(0.5));
            }
        },
        // 5 googly eyes
        [](cairo_t* cr, const Color&, const Color&, Rng& rng) {
            for (int s = -1; s <= 1; s += 2) {
                circle(cr, s * 48, 0, 44);
                paint(cr, col::white, Shade().gloss(0.3));
                circle(cr, s * 48 + rng.range(-12, 12), 14 + rng.range(-6, 6), 20);
                fill(cr, col::outline);
                sparkle(cr, s * 48 - 14, -16, 8);
            }
        },
        // 6 a smiley face
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            circle(cr, 0, 0, 84);
            paint(cr, c, Shade().gloss(0.5));
            ellipse(cr, -28, -20, 10, 16); ellipse(cr, 28, -20, 10, 16); fill(cr, col::outline);
            cairo_new_sub_path(cr); cairo_arc(cr, 0, 8, 44, 0.35, kPi - 0.35); stroke(cr, col::outline, 8);
            circle(cr, -52, 18, 12); circle(cr, 52, 18, 12); fill(cr, Color::hex(0xFF7B9C), 0.6);
        },
        // 7 a crown
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            roundedPolygon(cr, {{-85, 60}, {-90, -50}, {-45, 0}, {0, -70}, {45, 0}, {90, -50}, {85, 60}}, 10);
            paint(cr, Color::hex(0xFFD23A), Shade().gloss(0.6).ink(Color::hex(0x8A5A00)));
            for (int i = -1; i <= 1; ++i) { circle(cr, i * 45, 30, 12); paint(cr, i ? c : c2, Shade().gloss(0.7).line(0.6)); }
        },
        // 8 a party hat
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            roundedPolygon(cr, {{0, -85}, {70, 75}, {-70, 75}}, 10);
            paint(cr, c, Shade().gloss(0.5));
            for (int i = 0; i < 4; ++i) { circle(cr, -30 + i * 20, 45 - i * 35 + (i % 2) * 10, 9); fill(cr, c2.lighter(0.2)); }
            circle(cr, 0, -88, 18);
            paint(cr, col::white, Shade().gloss(0.3));
        },
        // 9 a balloon
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            cairo_move_to(cr, 0, 40);
            cairo_curve_to(cr, -20, 60, 20, 80, 0, 98);
            stroke(cr, Color::hex(0x777777), 4);
            ellipse(cr, 0, -25, 60, 72);
            paint(cr, c, Shade().gloss(0.7));
            roundedPolygon(cr, {{0, 44}, {10, 56}, {-10, 56}}, 3);
            fill(cr, c.darker(0.2));
        },
        // 10 a bow
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            for (int s = -1; s <= 1; s += 2) {
                roundedPolygon(cr, {{0, 0}, {s * 90.0, -55}, {s * 90.0, 55}}, 22);
                paint(cr, c, Shade().gloss(0.5));
            }
            circle(cr, 0, 0, 22);
            paint(cr, c.darker(0.1), Shade().gloss(0.4));
        },
        // 11 a flower
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            for (int i = 0; i < 6; ++i) {
                const double a = 2 * kPi * i / 6;
                circle(cr, std::cos(a) * 52, std::sin(a) * 52, 36);
            }
            paint(cr, c, Shade().gloss(0.4));
            circle(cr, 0, 0, 32);
            paint(cr, Color::hex(0xFFD23A), Shade().gloss(0.5));
        },
        // 12 a butterfly
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, s * 48, -26, 48, 44); paint(cr, c, Shade().gloss(0.5));
                ellipse(cr, s * 40, 40, 34, 30); paint(cr, c2, Shade().gloss(0.5));
                circle(cr, s * 50, -28, 14); fill(cr, col::white, 0.7);
            }
            roundedRect(cr, -9, -60, 18, 120, 9);
            paint(cr, Color::hex(0x4A3A2A), Shade().gloss(0.3));
            for (int s = -1; s <= 1; s += 2) { cairo_move_to(cr, 0, -58); cairo_line_to(cr, s * 26, -90); }
            stroke(cr, Color::hex(0x4A3A2A), 4);
        },
        // 13 a rainbow
        [](cairo_t* cr, const Color&, const Color&, Rng&) {
            const uint32_t bands[5] = {0xFF4B4B, 0xFF9A2E, 0xFFE14D, 0x5CC45A, 0x2E9BF0};
            for (int i = 0; i < 5; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 50, 90 - i * 15, kPi, 2 * kPi);
                stroke(cr, Color::hex(bands[i]), 15);
            }
            for (int s = -1; s <= 1; s += 2) {
                circle(cr, s * 62, 52, 22); circle(cr, s * 84, 60, 18); circle(cr, s * 42, 62, 18);
                paint(cr, col::white, Shade().gloss(0.2));
            }
        },
        // 14 a moon with a star
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 80, kPi * 0.35, kPi * 1.65);
            cairo_arc_negative(cr, 35, -12, 62, kPi * 1.45, kPi * 0.55);
            cairo_close_path(cr);
            paint(cr, Color::hex(0xFFE46B), Shade().gloss(0.5).ink(Color::hex(0x9A6A00)));
            star(cr, 55, 40, 28, 12, 5);
            paint(cr, c, Shade().gloss(0.5));
        },
        // 15 a lollipop
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            stick(cr, 0, 20, 0, 98);
            circle(cr, 0, -28, 66);
            paint(cr, c, Shade().gloss(0.6));
            cairo_new_sub_path(cr);
            for (int i = 0; i < 50; ++i) {
                const double a = i * 0.38, r = i * 1.2;
                if (i == 0) cairo_move_to(cr, 0, -28); else cairo_line_to(cr, std::cos(a) * r, -28 + std::sin(a) * r);
            }
            stroke(cr, col::white, 9, 0.85);
        },
        // 16 a cocktail umbrella
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            stick(cr, 0, -40, 35, 95);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -90, -30);
            cairo_curve_to(cr, -60, -110, 60, -110, 90, -30);
            for (int i = 3; i >= 0; --i) cairo_curve_to(cr, -90 + 45 * (i + 1) - 10, -45, -90 + 45 * i + 10, -45, -90 + 45 * i, -30);
            cairo_close_path(cr);
            paint(cr, c, Shade().gloss(0.5));
            for (int i = 1; i < 4; ++i) { cairo_move_to(cr, 0, -85); cairo_line_to(cr, -90 + 45 * i, -32); }
            stroke(cr, c2.lighter(0.3), 5);
        },
        // 17 two cherries
        [](cairo_t* cr, const Color&, const Color&, Rng&) {
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, s * 35, 20);
                cairo_curve_to(cr, s * 30, -30, 0, -60, 10, -80);
                stroke(cr, Color::hex(0x3A7A2A), 7);
            }
            leafShape(cr, 40, -78, 30, -0.3, Color::hex(0x4CC43A));
            for (int s = -1; s <= 1; s += 2) { circle(cr, s * 38, 48, 40); paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7)); }
        },
        // 18 sparkles
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            const Pt at[4] = {{-30, -20}, {50, -55}, {45, 50}, {-60, 60}};
            const double size[4] = {70, 38, 44, 32};
            for (int i = 0; i < 4; ++i) {
                star(cr, at[i].x, at[i].y, size[i], size[i] * 0.28, 4, 0);
                paint(cr, i % 2 ? c2 : c, Shade().gloss(0.6));
            }
        },
        // 19 confetti
        [](cairo_t* cr, const Color&, const Color&, Rng& rng) {
            for (int i = 0; i < 22; ++i) {
                Saved s(cr);
                cairo_translate(cr, rng.range(-85, 85), rng.range(-85, 85));
                cairo_rotate(cr, rng.range(0, kPi));
                if (i % 3 == 0) circle(cr, 0, 0, 10);
                else if (i % 3 == 1) cairo_rectangle(cr, -11, -7, 22, 14);
                else star(cr, 0, 0, 13, 6, 5);
                paint(cr, Color::hex(kPalette[i % 6]), Shade().flat().line(0.5));
            }
        },
        // 20 a moustache
        [](cairo_t* cr, const Color&, const Color&, Rng&) {
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 0, -10);
                cairo_curve_to(cr, s * 30, -40, s * 70, -30, s * 80, 0);
                cairo_curve_to(cr, s * 95, 10, s * 100, -20, s * 92, -30);
                cairo_curve_to(cr, s * 110, 10, s * 80, 40, s * 50, 25);
                cairo_curve_to(cr, s * 30, 15, s * 10, 15, 0, 10);
                cairo_close_path(cr);
                paint(cr, Color::hex(0x4A2E1E), Shade().gloss(0.3));
            }
        },
        // 21 sunglasses
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            cairo_move_to(cr, -40, -10);
            cairo_curve_to(cr, -10, -25, 10, -25, 40, -10);
            inkedStroke(cr, c, 10, Shade().flat());
            for (int s = -1; s <= 1; s += 2) {
                roundedRect(cr, s * 62 - 42, -30, 84, 64, 26);
                paint(cr, Color::hex(0x2A2A3A), Shade().gloss(0.6).ink(c.darker(0.4)).line(1.6));
            }
        },
        // 22 a top hat
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            ellipse(cr, 0, 60, 95, 24);
            paint(cr, Color::hex(0x2E2A33), Shade().gloss(0.3));
            roundedRect(cr, -58, -80, 116, 140, 14);
            paint(cr, Color::hex(0x3A3640), Shade().gloss(0.4));
            cairo_rectangle(cr, -58, 20, 116, 24);
            paint(cr, c, Shade().gloss(0.3));
        },
        // 23 a feather
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            Saved s(cr);
            cairo_rotate(cr, 0.6);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -95);
            cairo_curve_to(cr, 55, -60, 45, 40, 0, 80);
            cairo_curve_to(cr, -45, 40, -55, -60, 0, -95);
            cairo_close_path(cr);
            paint(cr, c, Shade().gloss(0.5));
            cairo_move_to(cr, 0, -80);
            cairo_line_to(cr, 0, 98);
            stroke(cr, c.darker(0.4), 5);
            for (int i = 0; i < 5; ++i) { cairo_move_to(cr, 0, -50 + i * 25); cairo_line_to(cr, 26, -66 + i * 25); cairo_move_to(cr, 0, -50 + i * 25); cairo_line_to(cr, -26, -66 + i * 25); }
            stroke(cr, c.lighter(0.4), 3);
        },
        // 24 bunny ears on a band
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            for (int s = -1; s <= 1; s += 2) {
                Saved t(cr);
                cairo_translate(cr, s * 38, -20);
                cairo_rotate(cr, s * 0.25);
                ellipse(cr, 0, 0, 30, 75);
                paint(cr, col::white, Shade().gloss(0.3));
                ellipse(cr, 0, 5, 15, 55);
                fill(cr, Color::hex(0xFFA8C8));
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 150, 110, kPi * 1.25, kPi * 1.75);
            inkedStroke(cr, c, 16, Shade().flat());
        },
        // 25 music notes
        [](cairo_t* cr, const Color& c, const Color& c2, Rng&) {
            for (int i = 0; i < 2; ++i) {
                const double x = i ? 40 : -45, y = i ? 40 : 60;
                ellipse(cr, x, y, 26, 20);
                paint(cr, i ? c2 : c, Shade().gloss(0.5));
                roundedRect(cr, x + 16, y - 110, 12, 110, 5);
                paint(cr, i ? c2 : c, Shade().gloss(0.2));
                roundedPolygon(cr, {{x + 22, y - 110}, {x + 60, y - 90}, {x + 56, y - 70}, {x + 26, y - 84}}, 5);
                paint(cr, i ? c2 : c, Shade().gloss(0.3));
            }
        },
        // 26 a lightning bolt
        [](cairo_t* cr, const Color&, const Color&, Rng&) {
            roundedPolygon(cr, {{20, -95}, {-55, 10}, {-5, 10}, {-25, 95}, {55, -15}, {5, -15}}, 6);
            paint(cr, Color::hex(0xFFD21A), Shade().gloss(0.6).ink(Color::hex(0x8A5A00)));
        },
        // 27 a gem
        [](cairo_t* cr, const Color& c, const Color&, Rng&) {
            roundedPolygon(cr, {{-80, -30}, {-45, -75}, {45, -75}, {80, -30}, {0, 85}}, 6);
            paint(cr, c, Shade().gloss(0.6));
            cairo_move_to(cr, -80, -30); cairo_line_to(cr, 80, -30);
            cairo_move_to(cr, -25, -75); cairo_line_to(cr, -30, -30); cairo_line_to(cr, 0, 85);
            cairo_move_to(cr, 25, -75); cairo_line_to(cr, 30, -30); cairo_line_to(cr, 0, 85);
            stroke(cr, c.lighter(0.45), 4);
        },
    };
    return k;
}

struct Size { int w, h; };
const Size kSizes[3] = {{200, 200}, {150, 150}, {250, 250}};

}  // namespace

ItemArt extraArt(int i) {
    const int n = static_cast<int>(kinds().size());
    const int kind = i % n, variant = i / n;
    const Size sz = kSizes[variant % 3];
    return {sz.w, sz.h, [i, kind, variant, sz](cairo_t* cr) {
        Rng rng(seedOf("extra") + i);
        const Color c = Color::hex(kPalette[(kind + variant * 2) % 6]);
        const Color c2 = Color::hex(kPalette[(kind + variant * 2 + 3) % 6]);
        Saved s(cr);
        const double k = std::min(sz.w, sz.h) / 210.0;
        cairo_translate(cr, sz.w / 2.0, sz.h / 2.0);
        cairo_scale(cr, k, k);
        OutlineScope ol(OL() / k);
        kinds()[kind](cr, c, c2, rng);
    }};
}

void addExtras(Registry& r) { addCategoryPictures(r, Category::Extras); }

}  // namespace assetgen
