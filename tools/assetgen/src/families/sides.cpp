// The ninety-three side dishes that stand beside the plate (fries, chips, drinks, salad, corn,
// cookies, fruit, ice cream…). Thirty-one kinds, each in three colourings and sizes, ordered so
// that grid neighbours are always different kinds. The game puts a side's lower left corner at
// the left of the screen, so every side stands on the bottom of its picture.
#include "Families.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

const uint32_t kCups[3] = {0xFF4B4B, 0x2E9BF0, 0x3CC35B};
const uint32_t kSweet[3] = {0xFF8AB8, 0x8A5A3A, 0xB06AE8};

// Every kind draws in a 240 × 240 box standing on y = 228; v is the variant (0..2).
using Kind = std::function<void(cairo_t*, int v, Rng&)>;

void cup(cairo_t* cr, double cx, double top, double bottom, double wTop, double wBottom, const Color& c) {
    roundedPolygon(cr, {{cx - wTop / 2, top}, {cx + wTop / 2, top}, {cx + wBottom / 2, bottom}, {cx - wBottom / 2, bottom}}, 10);
    paint(cr, c, Shade().gloss(0.45));
}

void bowl(cairo_t* cr, double cx, double y, double w, double h, const Color& c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 2, y + h * 1.1, cx + w / 2, y + h * 1.1, cx + w / 2, y);
    cairo_close_path(cr);
    paint(cr, c, Shade().gloss(0.4));
}

void heapOf(cairo_t* cr, double cx, double y, double w, double h, const Color& c, Rng& rng, int n, double r) {
    for (int i = 0; i < n; ++i) {
        const double a = rng.range(kPi, 2 * kPi), d = std::sqrt(rng.uniform());
        blob(cr, cx + std::cos(a) * d * w / 2, y + std::sin(a) * d * h, r, r * 0.8, 7, 0.25, rng);
        paint(cr, c.mix(col::white, rng.range(0, 0.15)), Shade().gloss(0.35).line(0.7));
    }
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        // 0 fries in a carton
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 9; ++i) {
                Saved s(cr);
                cairo_translate(cr, 70 + i * 12.5, 110);
                cairo_rotate(cr, rng.range(-0.25, 0.25));
                roundedRect(cr, -8, -70 - (i % 3) * 12, 16, 110, 4);
                paint(cr, Color::hex(0xFFD23A), Shade().gloss(0.4).line(0.7));
            }
            roundedPolygon(cr, {{48, 110}, {192, 110}, {178, 228}, {62, 228}}, 12);
            paint(cr, Color::hex(kCups[v]), Shade().gloss(0.4));
            circle(cr, 120, 170, 22);
            fill(cr, col::white, 0.9);
        },
        // 1 a bowl of crisps
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 10; ++i) {
                Saved s(cr);
                cairo_translate(cr, 50 + i * 15 + rng.range(-5, 5), 140 - std::sin(i / 9.0 * kPi) * 40 + rng.range(-5, 5));
                cairo_rotate(cr, rng.range(-1, 1));
                blob(cr, 0, 0, 26, 18, 7, 0.15, rng);
                paint(cr, Color::hex(v == 1 ? 0xFF8A3A : 0xFFD56A), Shade().gloss(0.4).line(0.7));
            }
            bowl(cr, 120, 150, 200, 70, Color::hex(kCups[(v + 1) % 3]));
        },
        // 2 a soda cup with a straw and lid
        [](cairo_t* cr, int v, Rng&) {
            cairo_move_to(cr, 130, 50);
            cairo_line_to(cr, 150, 8);
            cairo_line_to(cr, 175, 8);
            inkedStroke(cr, Color::hex(0xFF5C9A), 10, Shade().flat());
            cup(cr, 120, 62, 228, 130, 100, Color::hex(kCups[v]));
            roundedRect(cr, 50, 48, 140, 22, 10);
            paint(cr, col::white, Shade().gloss(0.3));
            star(cr, 120, 145, 26, 12, 5);
            fill(cr, col::white, 0.9);
        },
        // 3 a juice box
        [](cairo_t* cr, int v, Rng&) {
            cairo_move_to(cr, 140, 60);
            cairo_line_to(cr, 150, 14);
            cairo_line_to(cr, 170, 6);
            inkedStroke(cr, col::white, 8, Shade().flat());
            roundedRect(cr, 70, 60, 100, 168, 10);
            paint(cr, Color::hex(v == 0 ? 0xFF9A1C : v == 1 ? 0x9B5BE0 : 0xFFD23A), Shade().gloss(0.4));
            circle(cr, 120, 150, 32);
            paint(cr, Color::hex(v == 0 ? 0xFFB84A : v == 1 ? 0xC88AF0 : 0xFF8A1C), Shade().gloss(0.5).line(0.6));
            leafShape(cr, 134, 118, 14, -0.6, Color::hex(0x4CC43A));
        },
        // 4 a milk bottle
        [](cairo_t* cr, int v, Rng&) {
            roundedPolygon(cr, {{95, 30}, {145, 30}, {148, 70}, {175, 110}, {175, 228}, {65, 228}, {65, 110}, {92, 70}}, 16);
            paint(cr, col::white, Shade().gloss(0.5).dark(0.18));
            roundedRect(cr, 92, 20, 56, 22, 8);
            paint(cr, Color::hex(kCups[v]), Shade().gloss(0.4));
            roundedRect(cr, 75, 140, 90, 50, 10);
            paint(cr, Color::hex(v == 1 ? 0x8A5A3A : v == 2 ? 0xFF8AB8 : 0x7FC7FF), Shade().gloss(0.3).line(0.6));
        },
        // 5 a salad bowl
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 9; ++i) {
                blob(cr, 55 + i * 16, 132 - std::sin(i / 8.0 * kPi) * 38, 26, 20, 9, 0.2, rng);
                paint(cr, Color::hex(i % 2 ? 0x7ED957 : 0x4CAF3A), Shade().gloss(0.3).line(0.7));
            }
            for (int i = 0; i < 4; ++i) {
                circle(cr, 70 + i * 33, 120 + (i % 2) * 10, 13);
                paint(cr, Color::hex(0xFF3A2A), Shade().gloss(0.6).line(0.6));
            }
            bowl(cr, 120, 145, 210, 75, Color::hex(v == 0 ? 0xFFFFFF : v == 1 ? 0x7FC7FF : 0xFFE46B));
        },
        // 6 corn on the cob
        [](cairo_t* cr, int v, Rng&) {
            Saved s(cr);
            cairo_translate(cr, 120, 140);
            cairo_rotate(cr, -0.6);
            for (int side = -1; side <= 1; side += 2) leafShape(cr, side * 36, 48, 62, kPi / 2 + side * 0.4, Color::hex(0x6CC644));
            roundedRect(cr, -40, -95, 80, 180, 40);
            paint(cr, Color::hex(v == 2 ? 0xFFF0A0 : 0xFFD23A), Shade().gloss(0.4));
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 3; ++c) {
                    roundedRect(cr, -30 + c * 21, -80 + r * 20, 17, 16, 6);
                    stroke(cr, Color::hex(0xD8A21A), 2.5);
                }
            if (v == 1) {
                roundedRect(cr, -30, -70, 22, 40, 10);
                fill(cr, Color::hex(0xFFF6C8), 0.8);  // a pat of butter
            }
        },
        // 7 a cookie
        [](cairo_t* cr, int v, Rng& rng) {
            blob(cr, 120, 150, 90, 78, 12, 0.06, rng);
            paint(cr, Color::hex(v == 1 ? 0x8A5A3A : 0xE0A65A), Shade().gloss(0.35));
            for (int i = 0; i < 8; ++i) {
                blob(cr, 120 + rng.range(-60, 60), 150 + rng.range(-50, 50), 10, 8, 6, 0.3, rng);
                fill(cr, v == 1 ? Color::hex(0xFFF6E0) : v == 2 ? Color::hex(kSweet[i % 3]) : Color::hex(0x4A2A1A));
            }
        },
        // 8 a doughnut
        [](cairo_t* cr, int v, Rng& rng) {
            circle(cr, 120, 150, 85);
            paint(cr, Color::hex(0xE0A65A), Shade().gloss(0.3));
            blob(cr, 120, 146, 76, 70, 14, 0.08, rng);
            paint(cr, Color::hex(kSweet[v]), Shade().gloss(0.55));
            circle(cr, 120, 150, 28);
            paint(cr, Color::hex(0xE0A65A), Shade().dark(0.4).gloss(0));
            for (int i = 0; i < 18; ++i) {
                Saved s(cr);
                const double a = rng.range(0, 2 * kPi), d = rng.range(38, 68);
                cairo_translate(cr, 120 + std::cos(a) * d, 146 + std::sin(a) * d);
                cairo_rotate(cr, rng.range(0, kPi));
                roundedRect(cr, -7, -2.5, 14, 5, 2.5);
                fill(cr, Color::hex(0xFFFFFF - i * 0x0A1020));
            }
        },
        // 9 an apple
        [](cairo_t* cr, int v, Rng&) {
            cairo_move_to(cr, 120, 70);
            cairo_curve_to(cr, 118, 50, 124, 40, 130, 30);
            stroke(cr, Color::hex(0x6A3A1A), 8);
            leafShape(cr, 150, 45, 24, -0.5, Color::hex(0x4CC43A));
            std::vector<Pt> pts = {{120, 80}, {165, 65}, {200, 110}, {190, 185}, {150, 225}, {120, 215}, {90, 225}, {50, 185}, {40, 110}, {75, 65}};
            smoothClosed(cr, pts);
            paint(cr, Color::hex(v == 0 ? 0xE8282B : v == 1 ? 0x8ED83A : 0xFFD23A), Shade().gloss(0.6));
        },
        // 10 a banana
        [](cairo_t* cr, int v, Rng&) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 40, 90);
            cairo_curve_to(cr, 60, 220, 190, 230, 215, 120);
            cairo_curve_to(cr, 180, 180, 90, 180, 60, 80);
            cairo_close_path(cr);
            paint(cr, Color::hex(v == 2 ? 0xD8E84A : 0xFFE14D), Shade().gloss(0.5));
            roundedRect(cr, 45, 64, 16, 26, 5);
            fill(cr, Color::hex(0x6A4A1A));
            if (v == 1)
                for (int i = 0; i < 5; ++i) { circle(cr, 80 + i * 25, 175 + std::sin(i) * 8, 4); fill(cr, Color::hex(0x8A6A2A)); }
        },
        // 11 an orange slice
        [](cairo_t* cr, int v, Rng&) {
            const Color skin = Color::hex(v == 0 ? 0xFF9A1C : v == 1 ? 0xFFE14D : 0x8ED83A);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 120, 200, 105, kPi, 2 * kPi);
            cairo_close_path(cr);
            paint(cr, skin, Shade().gloss(0.3));
            cairo_new_sub_path(cr);
            cairo_arc(cr, 120, 200, 88, kPi, 2 * kPi);
            cairo_close_path(cr);
            paint(cr, skin.lighter(0.35), Shade().gloss(0.3).line(0.5));
            for (int i = 0; i < 5; ++i) {
                const double a0 = kPi + kPi * i / 5 + 0.06, a1 = kPi + kPi * (i + 1) / 5 - 0.06;
                cairo_move_to(cr, 120, 195);
                cairo_arc(cr, 120, 200, 78, a0, a1);
                cairo_close_path(cr);
                fill(cr, skin.lighter(0.1));
            }
        },
        // 12 a watermelon slice
        [](cairo_t* cr, int v, Rng&) {
            roundedPolygon(cr, {{20, 100}, {220, 100}, {120, 228}}, 18);
            paint(cr, Color::hex(0x3FA33A), Shade().gloss(0.3));
            roundedPolygon(cr, {{36, 106}, {204, 106}, {120, 212}}, 14);
            paint(cr, Color::hex(v == 1 ? 0xFFD23A : 0xFF4B5B), Shade().gloss(0.5).line(0.5));
            for (int i = 0; i < 6; ++i) { ellipse(cr, 80 + (i % 3) * 40, 125 + (i / 3) * 30, 5, 8); fill(cr, col::outline); }
        },
        // 13 an ice cream cone
        [](cairo_t* cr, int v, Rng&) {
            roundedPolygon(cr, {{70, 120}, {170, 120}, {120, 228}}, 10);
            paint(cr, Color::hex(0xE0A65A), Shade().gloss(0.3));
            for (int i = -2; i <= 2; ++i) { cairo_move_to(cr, 120 + i * 22 - 30, 120); cairo_line_to(cr, 120 + i * 22 + 20, 200); }
            stroke(cr, Color::hex(0xB0783A), 3);
            const uint32_t scoops[3][2] = {{0xFF8AB8, 0xFFF6E0}, {0x8A5A3A, 0xFF8AB8}, {0x8ED8A0, 0xFFE46B}};
            circle(cr, 120, 108, 52);
            paint(cr, Color::hex(scoops[v][0]), Shade().gloss(0.5));
            circle(cr, 120, 60, 42);
            paint(cr, Color::hex(scoops[v][1]), Shade().gloss(0.5));
            circle(cr, 120, 18, 14);
            paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7));
        },
        // 14 a cupcake
        [](cairo_t* cr, int v, Rng&) {
            roundedPolygon(cr, {{60, 140}, {180, 140}, {165, 228}, {75, 228}}, 10);
            paint(cr, Color::hex(kCups[v]), Shade().gloss(0.3));
            for (int i = 0; i < 5; ++i) { cairo_move_to(cr, 78 + i * 21, 145); cairo_line_to(cr, 84 + i * 18, 222); }
            stroke(cr, col::white, 4, 0.6);
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, 120, 130 - i * 30, 70 - i * 18, 26);
                paint(cr, Color::hex(kSweet[(v + 2) % 3]).lighter(0.2 + i * 0.1), Shade().gloss(0.5));
            }
            circle(cr, 120, 52, 14);
            paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7));
        },
        // 15 a bucket of popcorn
        [](cairo_t* cr, int v, Rng& rng) {
            heapOf(cr, 120, 100, 160, 70, Color::hex(0xFFF6D8), rng, 24, 20);
            roundedPolygon(cr, {{45, 95}, {195, 95}, {175, 228}, {65, 228}}, 10);
            paint(cr, col::white, Shade().gloss(0.3));
            Saved s(cr);
            roundedPolygon(cr, {{45, 95}, {195, 95}, {175, 228}, {65, 228}}, 10);
            cairo_clip(cr);
            for (int i = 0; i < 4; ++i) { cairo_rectangle(cr, 55 + i * 38, 90, 19, 140); }
            fill(cr, Color::hex(kCups[v]));
        },
        // 16 a stack of onion rings
        [](cairo_t* cr, int v, Rng&) {
            for (int i = 0; i < 4; ++i) {
                ellipse(cr, 120 + (i % 2 ? 8 : -8), 205 - i * 38, 75, 28);
                inkedStroke(cr, Color::hex(v == 1 ? 0xD89A4A : 0xE8B05A), 22, Shade().gloss(0.4));
            }
        },
        // 17 a pretzel
        [](cairo_t* cr, int v, Rng& rng) {
            cairo_move_to(cr, 70, 215);
            cairo_curve_to(cr, 20, 170, 30, 60, 95, 70);
            cairo_curve_to(cr, 140, 78, 160, 170, 120, 160);
            cairo_curve_to(cr, 80, 170, 100, 78, 145, 70);
            cairo_curve_to(cr, 210, 60, 220, 170, 170, 215);
            inkedStroke(cr, Color::hex(0xA8602A), 26, Shade().gloss(0.4));
            for (int i = 0; i < 14; ++i) {
                roundedRect(cr, rng.range(40, 200), rng.range(70, 210), 6, 6, 2);
                fill(cr, v == 2 ? Color::hex(0xFF8AB8) : col::white);
            }
        },
        // 18 carrot sticks in a cup
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 5; ++i) {
                Saved s(cr);
                cairo_translate(cr, 80 + i * 20, 130);
                cairo_rotate(cr, rng.range(-0.3, 0.3));
                roundedRect(cr, -9, -95, 18, 120, 8);
                paint(cr, Color::hex(i % 2 && v == 2 ? 0xA8D86A : 0xFF8A1C), Shade().gloss(0.4).line(0.7));
            }
            cup(cr, 120, 120, 228, 130, 110, Color::hex(kCups[(v + 2) % 3]));
        },
        // 19 coleslaw
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 22; ++i) {
                const double x = rng.range(50, 190), y = rng.range(85, 150);
                cairo_move_to(cr, x - 18, y);
                cairo_curve_to(cr, x - 6, y - 8, x + 6, y + 8, x + 18, y);
                inkedStroke(cr, Color::hex(i % 4 == 0 ? 0xFF8A1C : i % 4 == 1 ? 0xB06AE8 : 0xF2F8D8), 7, Shade().flat().line(0.5));
            }
            bowl(cr, 120, 145, 200, 75, Color::hex(v == 0 ? 0x7FC7FF : v == 1 ? 0xFFFFFF : 0xFF8AB8));
        },
        // 20 potato wedges on a plate
        [](cairo_t* cr, int v, Rng& rng) {
            ellipse(cr, 120, 200, 110, 26);
            paint(cr, Color::hex(kCups[v]).lighter(0.5), Shade().gloss(0.3));
            for (int i = 0; i < 6; ++i) {
                Saved s(cr);
                cairo_translate(cr, 60 + i * 24, 170 - (i % 2) * 20);
                cairo_rotate(cr, rng.range(-0.8, 0.8));
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 34, kPi, 2 * kPi);
                cairo_close_path(cr);
                paint(cr, Color::hex(0xE8A84A), Shade().gloss(0.4).line(0.8));
            }
        },
        // 21 nachos with cheese
        [](cairo_t* cr, int v, Rng& rng) {
            for (int i = 0; i < 9; ++i) {
                Saved s(cr);
                cairo_translate(cr, 55 + i * 16, 140 - std::sin(i / 8.0 * kPi) * 40);
                cairo_rotate(cr, rng.range(0, 2 * kPi));
                roundedPolygon(cr, {{0, -30}, {28, 20}, {-28, 20}}, 5);
                paint(cr, Color::hex(v == 2 ? 0x6A4AA8 : 0xF5C23A), Shade().gloss(0.3).line(0.7));
            }
            cairo_move_to(cr, 60, 120);
            cairo_curve_to(cr, 100, 100, 140, 140, 180, 115);
            inkedStroke(cr, Color::hex(0xFF9A1A), 16, Shade().gloss(0.5));
            bowl(cr, 120, 150, 200, 70, Color::hex(v == 1 ? 0x3CC35B : 0xFF4B4B));
        },
        // 22 lemonade in a glass
        [](cairo_t* cr, int v, Rng&) {
            cairo_move_to(cr, 140, 80);
            cairo_line_to(cr, 165, 10);
            inkedStroke(cr, Color::hex(kCups[v]), 9, Shade().flat());
            cup(cr, 120, 60, 228, 130, 110, Color::hex(v == 1 ? 0xFF9AC8 : 0xFFF08A));
            roundedRect(cr, 60, 60, 120, 30, 8);
            fill(cr, col::white, 0.5);
            circle(cr, 172, 68, 30);
            paint(cr, Color::hex(0xFFE14D), Shade().gloss(0.3));
            circle(cr, 172, 68, 22);
            stroke(cr, Color::hex(0xFFF6C8), 4);
        },
        // 23 a milkshake
        [](cairo_t* cr, int v, Rng&) {
            cup(cr, 120, 90, 210, 120, 80, Color::hex(kSweet[v]).lighter(0.25));
            roundedRect(cr, 95, 208, 50, 20, 6);
            paint(cr, Color::hex(kSweet[v]).lighter(0.25), Shade().gloss(0.3));
            for (int i = 0; i < 3; ++i) circle(cr, 85 + i * 35, 80 - (i % 2) * 14, 30);
            paint(cr, col::white, Shade().gloss(0.2));
            circle(cr, 120, 40, 16);
            paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7));
        },
        // 24 a pudding cup
        [](cairo_t* cr, int v, Rng&) {
            cup(cr, 120, 110, 228, 170, 120, Color::hex(0xEAF6FF));
            roundedRect(cr, 45, 112, 150, 70, 20);
            fill(cr, Color::hex(kSweet[(v + 1) % 3]), 0.95);
            roundedRect(cr, 45, 100, 150, 22, 10);
            paint(cr, col::white, Shade().gloss(0.3));
            circle(cr, 120, 92, 16);
            paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7));
        },
        // 25 a bunch of grapes
        [](cairo_t* cr, int v, Rng&) {
            cairo_move_to(cr, 120, 60);
            cairo_line_to(cr, 125, 25);
            stroke(cr, Color::hex(0x6A3A1A), 8);
            leafShape(cr, 150, 40, 28, -0.3, Color::hex(0x4CC43A));
            const int rows[5] = {4, 3, 3, 2, 1};
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < rows[r]; ++c) {
                    circle(cr, 120 + (c - (rows[r] - 1) / 2.0) * 36, 80 + r * 32, 22);
                    paint(cr, Color::hex(v == 1 ? 0x8ED83A : v == 2 ? 0xE8486A : 0x8E4AC8), Shade().gloss(0.6).line(0.8));
                }
        },
        // 26 a strawberry
        [](cairo_t* cr, int v, Rng& rng) {
            std::vector<Pt> pts = {{120, 225}, {60, 150}, {55, 95}, {90, 70}, {150, 70}, {185, 95}, {180, 150}};
            smoothClosed(cr, pts);
            paint(cr, Color::hex(v == 2 ? 0xFF7AA8 : 0xE8283B), Shade().gloss(0.6));
            for (int i = 0; i < 16; ++i) { ellipse(cr, rng.range(75, 165), rng.range(95, 190), 3, 5); fill(cr, Color::hex(0xFFE46B)); }
            for (int i = 0; i < 5; ++i) leafShape(cr, 120 + (i - 2) * 16, 68, 22, -kPi / 2 + (i - 2) * 0.6, Color::hex(0x3FA33A));
            if (v == 1) {
                cairo_rectangle(cr, 50, 160, 140, 70);
                cairo_new_path(cr);
                std::vector<Pt> dip = {{120, 225}, {75, 175}, {120, 185}, {165, 175}};
                smoothClosed(cr, dip);
                paint(cr, Color::hex(0x5A2A1A), Shade().gloss(0.4));
            }
        },
        // 27 a slice of cake
        [](cairo_t* cr, int v, Rng&) {
            roundedPolygon(cr, {{30, 120}, {210, 90}, {210, 228}, {30, 228}}, 10);
            paint(cr, Color::hex(v == 1 ? 0x8A5A3A : 0xFFE8B8), Shade().gloss(0.3));
            cairo_rectangle(cr, 30, 165, 180, 16);
            fill(cr, Color::hex(kSweet[(v + 2) % 3]));
            roundedPolygon(cr, {{26, 118}, {214, 86}, {214, 108}, {26, 140}}, 8);
            paint(cr, Color::hex(kSweet[v]).lighter(0.3), Shade().gloss(0.5));
            circle(cr, 170, 78, 16);
            paint(cr, Color::hex(0xD8182B), Shade().gloss(0.7));
        },
        // 28 a muffin
        [](cairo_t* cr, int v, Rng& rng) {
            roundedPolygon(cr, {{65, 130}, {175, 130}, {162, 228}, {78, 228}}, 10);
            paint(cr, Color::hex(kCups[(v + 1) % 3]), Shade().gloss(0.3));
            blob(cr, 120, 110, 80, 50, 10, 0.1, rng);
            paint(cr, Color::hex(v == 2 ? 0x8A5A3A : 0xE0A65A), Shade().gloss(0.4));
            for (int i = 0; i < 7; ++i) {
                circle(cr, 120 + rng.range(-55, 55), 105 + rng.range(-25, 25), 7);
                fill(cr, v == 0 ? Color::hex(0x4A4AC8) : Color::hex(0x3A1A0A));
            }
        },
        // 29 a ketchup bottle
        [](cairo_t* cr, int v, Rng&) {
            const uint32_t c[3] = {0xE8282B, 0xF7C600, 0x5DBB3A};
            roundedRect(cr, 100, 14, 40, 40, 10);
            paint(cr, col::white, Shade().gloss(0.3));
            roundedPolygon(cr, {{96, 50}, {144, 50}, {172, 100}, {172, 228}, {68, 228}, {68, 100}}, 18);
            paint(cr, Color::hex(c[v]), Shade().gloss(0.6));
            roundedRect(cr, 80, 130, 80, 56, 12);
            paint(cr, col::white, Shade().gloss(0.2).line(0.6));
            heart(cr, 120, 158, 36);
            fill(cr, Color::hex(c[v]));
        },
        // 30 a jar of pickles
        [](cairo_t* cr, int v, Rng&) {
            roundedRect(cr, 55, 70, 130, 158, 24);
            paint(cr, Color::hex(0xD8F2FF), Shade().gloss(0.6));
            for (int i = 0; i < 3; ++i) {
                roundedRect(cr, 72 + i * 34, 100 + (i % 2) * 20, 28, 100, 14);
                paint(cr, Color::hex(0x7DAA2E), Shade().gloss(0.4).line(0.7));
            }
            roundedRect(cr, 60, 50, 120, 30, 8);
            paint(cr, Color::hex(kCups[v]), Shade().gloss(0.4));
        },
    };
    return k;
}

const int kSideSize[3] = {240, 200, 280};

}  // namespace

ItemArt sideArt(int i) {
    const int n = static_cast<int>(kinds().size());
    const int kind = i % n, variant = i / n;
    const int size = kSideSize[variant % 3];
    return {size, size, [i, kind, variant, size](cairo_t* cr) {
        Rng rng(seedOf("side") + i);
        const double k = size / 240.0;
        Saved s(cr);
        cairo_scale(cr, k, k);
        OutlineScope ol(OL() / k);
        dropShadow(cr, 120, 226, 90, 10, 0.25);
        kinds()[kind](cr, variant, rng);
    }};
}

void addSides(Registry& r) { addCategoryPictures(r, Category::Sides); }

}  // namespace assetgen
