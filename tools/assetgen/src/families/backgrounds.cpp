// The full-screen pictures (1480 × 800, JPEG): the title picture, the loading picture, the
// default background, the campfire evening, and the twelve backgrounds of the dish. They are
// scenery that bleeds to every side, so that screens from 4:3 to beyond 20:9 show no bars; what
// matters (the title, the tent, the trees, the props of a scene) stays inside the middle
// 960 × 640, which every screen shape shows.
#include "Families.h"
#include "Text.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Draws scenery with cairo and hands it to the registry as pictures of one fixed size. A scene is
// a plain function that paints back to front, so the order of its calls decides what covers what.
// Small helpers for sky, rays, hills, trees and stars work in scene coordinates, where x runs from
// -40 to 1440, and centred() shifts a scene by 40 so that this span lands on 0 to 1480. Scattered
// details come from generators with fixed seeds, and adding or removing one draw changes what
// later draws from the same generator give. Control starts in addBackgrounds, which registers the
// numbered catalogue pictures through backgroundArt and then four pictures with names of their
// own.
constexpr int W = 1480, H = 800;
// The scenes are laid out around their centre CX; a scene is drawn translated so that CX lands
// in the middle of the picture, and anything that spans the scene runs from L to R.
constexpr double CX = 700, L = CX - W / 2.0, R = CX + W / 2.0;
// The safe area every screen shape shows: x within CX ± 480, y within 80 … 720.

void vertical(cairo_t* cr, double y0, double y1, const Color& a, const Color& b) {
    // The gradient's ends are the band's own edges, so a band drawn in two parts would not blend
    // as one. The context keeps its own reference to the pattern after cairo_set_source, which is
    // why the local one can be released at the end.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, L, y0, R - L, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Builds n wedges, each as wide as the gap after it: with n = 18 a ray covers 10 degrees and the
// next starts 20 degrees on. The length of 2000 reaches past the corners from the centres used
// here; from (700, 230) the farthest corner is about 934 away.
void sunRays(cairo_t* cr, double cx, double cy, int n, const Color& c, double alpha) {
    for (int i = 0; i < n; ++i) {
        // Turned half a ray, so no edge lies level across the whole picture like a seam.
        const double a0 = 2 * kPi * i / n + kPi / (2 * n), a1 = a0 + kPi / n;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 2000, cy + std::sin(a0) * 2000);
        cairo_line_to(cr, cx + std::cos(a1) * 2000, cy + std::sin(a1) * 2000);
        cairo_close_path(cr);
    }
    // The wedges are filled together as one path, so the alpha is applied once, even around the
    // centre where they meet.
    fill(cr, c, alpha);
}

void cloud(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    circle(cr, cx - 50 * s, cy + 8 * s, 38 * s);
    circle(cr, cx, cy - 14 * s, 52 * s);
    circle(cr, cx + 52 * s, cy + 6 * s, 40 * s);
    roundedRect(cr, cx - 86 * s, cy, 176 * s, 46 * s, 23 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The path is kept because it is needed twice. Stroking first outlines the three circles and
    // the bar separately, and the white fill then hides the lines that run inside the cloud,
    // leaving just the outer contour. The winding rule matters here: with even-odd, the overlaps
    // would become holes. The copy belongs to this function and must be destroyed.
    cairo_path_t* p = cairo_copy_path(cr);
    stroke(cr, Color::hex(0x6A8AB0), OL() * 1.2, 0.6);
    cairo_append_path(cr, p);
    fill(cr, col::white);
    cairo_path_destroy(p);
}

// The ridge is a chain of 14 straight pieces, about 109 wide, that follow a sine around y. With y
// = 600 and amp = 22 it stays between 578 and 622. The shape extends 20 past both sides and the
// bottom, so its outline there falls outside the picture. It covers everything below the ridge, so
// farther hills must be drawn first.
void hills(cairo_t* cr, double y, double amp, const Color& c, double phase) {
    std::vector<Pt> pts;
    cairo_move_to(cr, L - 20, H + 20);
    for (int i = 0; i <= 14; ++i) {
        const double x = L - 20 + i * (R - L + 40) / 14.0;
        cairo_line_to(cr, x, y + amp * std::sin(i * 0.9 + phase));
    }
    cairo_line_to(cr, R + 20, H + 20);
    cairo_close_path(cr);
    paint(cr, c, Shade().dark(0.25).gloss(0).line(1.2));
}

void tree(cairo_t* cr, double x, double base, double s, const Color& leaf) {
    roundedRect(cr, x - 14 * s, base - 90 * s, 28 * s, 92 * s, 8 * s);
    paint(cr, Color::hex(0x8A5A32), Shade().gloss(0.2));
    // The seed comes from the position, so a tree at the same place keeps its crown, while a moved
    // one gets another: x = 330 with base = 640 gives 2950. The sum must not be negative, because
    // converting a negative double to an unsigned type is undefined.
    Rng rng(static_cast<uint64_t>(x * 7 + base));
    blob(cr, x, base - 150 * s, 80 * s, 90 * s, 9, 0.12, rng);
    paint(cr, leaf, Shade().gloss(0.35));
}

void flower(cairo_t* cr, double x, double y, double s, const Color& c) {
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5;
        // Petal centres lie 9 from the middle and about 10.6 apart with a radius of 7, so
        // neighbours overlap. They leave a gap of radius 2 in the middle, which the yellow disc of
        // radius 5 covers.
        circle(cr, x + std::cos(a) * 9 * s, y + std::sin(a) * 9 * s, 7 * s);
    }
    paint(cr, c, Shade().gloss(0.3).line(0.6));
    circle(cr, x, y, 5 * s);
    paint(cr, Color::hex(0xFFD23A), Shade().gloss(0).line(0.5));
}

// Takes the generator by reference, so a caller that goes on using it continues from where the
// stars stopped. Changing n therefore also changes later random shapes in that scene, such as the
// dark trees in eveningCamp.
void stars(cairo_t* cr, Rng& rng, int n, double yMax) {
    for (int i = 0; i < n; ++i) {
        // Declarators are evaluated from left to right, which fixes the order of the draws: x, y,
        // then size.
        const double x = rng.range(L, R), y = rng.range(0, yMax), r = rng.range(4, 11);
        star(cr, x, y, r, r * 0.45, 5, rng.range(0, kPi));
        fill(cr, Color::hex(0xFFF4B0), rng.range(0.6, 1.0));
    }
}

void moon(cairo_t* cr, double x, double y, double r) {
    // The faint halo has to come before the disc, which then covers its middle and leaves a glow
    // half a radius wide. Both spots are placed in fractions of r, so they stay on the disc at any
    // size.
    circle(cr, x, y, r * 1.5);
    fill(cr, Color::hex(0xFFF6C8), 0.15);
    circle(cr, x, y, r);
    paint(cr, Color::hex(0xFFF1B0), Shade().gloss(0.5).dark(0.15));
    circle(cr, x + r * 0.3, y + r * 0.2, r * 0.16);
    fill(cr, Color::hex(0xE8D590));
    circle(cr, x - r * 0.35, y - r * 0.2, r * 0.1);
    fill(cr, Color::hex(0xE8D590));
}

}  // namespace

// A cartoon hot dog in its bun with a line of mustard, for the title and loading pictures.
void bunnedHotdog(cairo_t* cr, double cx, double cy, double scale) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Dividing the outline width by the scale cancels the scaling above: at 0.62 the lines come
    // out as thick as in the rest of the scene. The smaller 0.78 scale around the sausage is not
    // compensated, so its lines are a little thinner.
    OutlineScope ol(OL() / scale);
    {
        Saved b(cr);
        // Half of the bun picture's 470 by 190, which puts its middle on the origin that the
        // sausage, mustard and face are measured from.
        cairo_translate(cr, -235, -95);
        drawBun(cr, 0);
    }
    {
        Saved d(cr);
        cairo_translate(cr, 0, -12);
        cairo_scale(cr, 0.78, 0.78);
        cairo_translate(cr, -kSausageW / 2.0, -kSausageH / 2.0);
        drawSausage(cr, 0, 3);
    }
    cairo_move_to(cr, -170, -22);
    // Eight steps of 42.5 lead from -170 to 170. Even steps go to y = -2 and odd ones back to -22,
    // so the zigzag ends at the height where it began.
    for (int i = 0; i < 8; ++i) cairo_line_to(cr, -170 + (i + 1) * 42.5, i % 2 ? -22 : -2);
    inkedStroke(cr, col::mustard, 12, Shade().gloss(0.6));
    // A happy face on the bun's front: the game's friendly mascot.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 42, 42, 11, 14);
        fill(cr, col::outline);
        // The glint is shifted left by 3 on both eyes instead of being mirrored with side, so the
        // light seems to come from one direction.
        circle(cr, side * 42 - 3, 37, 4);
        fill(cr, col::white);
        circle(cr, side * 78, 58, 13);
        fill(cr, Color::hex(0xFF7B7B), 0.55);
    }
    // A new sub-path keeps cairo from joining the arc to an earlier point with a line. Since y
    // grows downwards, angles from 0.25 to just under pi run through the lower half of the circle,
    // which makes a smile.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 50, 22, 0.25, kPi - 0.25);
    stroke(cr, col::outline, 6);
}

namespace {

// Both variants share the sky, hills and flowers and differ in the words, the hot dog's size and
// the tree positions. The seeds differ too, so the flowers are scattered differently. Words and
// mascot come last so that no scenery covers them.
void titleScene(cairo_t* cr, bool loading) {
    vertical(cr, 0, H, Color::hex(0x7FD6FF), Color::hex(0xFFF3B8));
    sunRays(cr, CX, 230, 18, col::white, 0.16);
    Rng rng(seedOf(loading ? "loading" : "title"));
    cloud(cr, 330, 150, 1.0);
    cloud(cr, 1080, 120, 0.85);
    cloud(cr, 1010, 330, 0.6);
    hills(cr, 600, 22, Color::hex(0x8EDB5A), 0.3);
    hills(cr, 660, 16, Color::hex(0x62C146), 2.0);
    // Beside the big "Loading..." the trees stand a little further out.
    tree(cr, loading ? 300 : 330, 640, loading ? 1.1 : 1.2, Color::hex(0x3FA846));
    tree(cr, loading ? 1110 : 1070, 650, loading ? 1.2 : 1.35, Color::hex(0x46B04A));
    for (int i = 0; i < 22; ++i) {
        static const uint32_t cs[4] = {0xFF6FA0, 0xFFFFFF, 0xFFD23A, 0xB07AF0};
        flower(cr, rng.range(240, 1160), rng.range(690, 780), rng.range(0.8, 1.3), Color::hex(cs[i % 4]));
    }
    WordStyle big;
    big.top = Color::hex(0xFFE14D);
    big.bottom = Color::hex(0xFF5A1F);
    big.ink = Color::hex(0x6A1E05);
    if (loading) {
        bunnedHotdog(cr, CX, 330, 0.95);
        wordArt(cr, "Loading...", CX, 520, 110, 800, big);
        for (int i = 0; i < 5; ++i) {
            // The centres run from CX - 120 to CX + 120, which keeps the row of five symmetric
            // around the middle.
            circle(cr, CX - 120 + i * 60, 620, 16);
            paint(cr, Color::hex(i % 2 ? 0xFF5C9A : 0x3CC35B), Shade().gloss(0.5));
        }
    } else {
        wordArt(cr, "Hot Dog", CX, 210, 150, 720, big);
        WordStyle sub;
        sub.top = Color::hex(0xB6F26B);
        sub.bottom = Color::hex(0x2EA043);
        sub.ink = Color::hex(0x0E4A1A);
        wordArt(cr, "Campfire", CX, 328, 88, 560, sub);
        bunnedHotdog(cr, CX, 440, 0.62);
        for (Pt p : {Pt{380, 330}, Pt{1030, 340}, Pt{420, 150}, Pt{990, 140}}) {
            star(cr, p.x, p.y, 26, 12, 5);
            paint(cr, Color::hex(0xFFE14D), Shade().gloss(0.6).ink(Color::hex(0x9A5A00)));
        }
    }
}

void defaultBackground(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0x9FE3FF), Color::hex(0xC8F5D2));
    sunRays(cr, CX, H / 2.0, 24, col::white, 0.13);
    Rng rng(seedOf("default background"));
    for (int i = 0; i < 40; ++i) {
        circle(cr, rng.range(L, R), rng.range(0, H), rng.range(12, 40));
        // Bubbles are filled one at a time, so overlaps grow brighter: two layers of 0.22 cover
        // about 0.39 of the background.
        fill(cr, col::white, 0.22);
    }
    hills(cr, 720, 14, Color::hex(0x8EDB5A), 1.0);
}

void eveningCamp(cairo_t* cr) {
    vertical(cr, 0, 470, Color::hex(0x2B2F6B), Color::hex(0xF29A6B));
    Rng rng(seedOf("evening"));
    stars(cr, rng, 50, 260);
    moon(cr, 1090, 150, 55);
    // Dark trees along the horizon.
    for (int i = 0; i < 16; ++i) {
        // Sixteen trunks at steps of 100 start at L and end at 1460, just past R, so the row has
        // no bare end. The random shift of up to 20 breaks the even spacing.
        const double x = L + i * 100 + rng.range(-20, 20), h = rng.range(110, 200);
        roundedPolygon(cr, {{x, 470 - h}, {x + 55, 475}, {x - 55, 475}}, 10);
        fill(cr, Color::hex(0x233A3A));
    }
    // The meadow starts at 460 although the sky ends at 470 and the trees reach down to 475. The
    // overlap hides the seam and the trees' lower edges, so it must be painted after them and
    // before the tent.
    vertical(cr, 460, H, Color::hex(0x4E9A45), Color::hex(0x2F6E30));
    cairo_move_to(cr, L, 462);
    cairo_line_to(cr, R, 462);
    stroke(cr, Color::hex(0x1F4A22), 5);
    // A tent in the back on the right.
    roundedPolygon(cr, {{920, 470}, {1025, 330}, {1130, 470}}, 8);
    paint(cr, Color::hex(0xF2A93B), Shade().gloss(0.3));
    roundedPolygon(cr, {{1005, 470}, {1025, 380}, {1045, 470}}, 4);
    fill(cr, Color::hex(0x7A3E10));
    // Tufts of grass and a log to sit on.
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(L, R), y = rng.range(500, 790);
        // Three blades start 6 apart and end 12 apart, so a tuft fans out towards the top.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 6, y);
            cairo_line_to(cr, x + k * 12, y - 18);
        }
        stroke(cr, Color::hex(0x7CCB5C), 4);
    }
    roundedRect(cr, 240, 560, 230, 56, 28);
    paint(cr, Color::hex(0x9A5B2E), Shade().gloss(0.25));
    ellipse(cr, 458, 588, 14, 26);
    paint(cr, Color::hex(0xE9BF7F), Shade().gloss(0.2));
}

// The twelve backgrounds of the dish. Each is its ground (a sky, a sea, a cloth, a wall) and the
// things in it (a sun, a ball, fish, stars, specks of sand). The decoration and result screens
// put round buttons in their corners and along the bottom, over the background; no thing of a
// background may lie under one, so the child never mistakes the picture for a button nor loses a
// button in a picture. The backgrounds are also made bare (ground only) for the check that the
// places of the buttons show nothing but ground.

// Draws things too (false: the ground alone).
thread_local bool g_things = true;
bool things() { return g_things; }

// True when a circle of radius r at scene point (x, y) would show under a round button of the
// decoration or result screen on any screen from 960 × 720 to 1480 × 640. The buttons, in design
// points with the origin at the bottom left: the 100-point sound switch and reset button one
// button in from the top corners, the 100-point back and next buttons one button in from the
// sides at a quarter of the height, and the three 90-point buttons of the result screen at a
// quarter of the width plus 1, 4 and 7 half-widths... times two, at the same height.
bool underAButton(double x, double y, double r) {
    constexpr double kMargin = 8;
    for (double w = 960; w <= 1480; w += 8)
        for (double h = 640; h <= 720; h += 8) {
            struct Button { double x, y, r; };
            const Button buttons[] = {
                {100, h - 100, 50}, {w - 100, h - 100, 50}, {100, h / 4, 50},  {w - 100, h / 4, 50},
                {w / 4 + 90, h / 4, 45}, {w / 4 + 360, h / 4, 45}, {w / 4 + 630, h / 4, 45},
            };
            for (const Button& b : buttons) {
                // The picture is centred on the screen, and the scene's CX in the picture.
                const double sx = b.x - w / 2 + CX, sy = H / 2.0 + h / 2 - b.y;
                if (std::hypot(x - sx, y - sy) < r + b.r + kMargin) return true;
            }
        }
    return false;
}

// A scattered detail (a speck, a star, a flower) is left out where a button would cover it.
bool placeDetail(double x, double y, double r) { return things() && !underAButton(x, y, r); }

// The twelve backgrounds of the dish.
void picnicCloth(cairo_t* cr, const Color& c) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Starting at -80 instead of L keeps the squares on whole multiples of 80 and still covers the
    // left edge. Adding 80 before the division keeps the column number from going negative: column
    // 0 in row 0 is coloured, column 1 is white. The last column ends exactly at R and the last
    // row at H.
    for (int y = 0; y < H; y += 80)
        for (int x = -80; x < R; x += 80) {
            if (((x + 80) / 80 + y / 80) % 2 == 0) {
                cairo_rectangle(cr, x, y, 80, 80);
                fill(cr, c, 0.85);
            }
        }
    cairo_new_path(cr);
    // The second pass lays a light stripe over the left half of each column, on coloured and white
    // squares alike, which gives the woven look. The stripes are collected first and filled once.
    for (int x = -80; x < R; x += 80) {
        cairo_rectangle(cr, x, 0, 40, H);
    }
    fill(cr, c, 0.25);
}

void planks(cairo_t* cr) {
    Rng rng(seedOf("planks"));
    // Nine planks of 90 make 810, slightly more than the height, so the last one is cut off and no
    // strip stays bare.
    for (int i = 0; i < 9; ++i) {
        const Color c = Color::hex(0xC98A4B).mix(Color::hex(0xA86A34), rng.uniform());
        cairo_rectangle(cr, L, i * 90, R - L, 90);
        fill(cr, c);
        for (int k = 0; k < 5; ++k) {
            // Grain lines stay at least 15 away from the plank's edges, and their control points
            // move only 8 up or down, so they do not run into the neighbouring plank.
            const double y = i * 90 + rng.range(15, 75), x = rng.range(L, R);
            cairo_move_to(cr, x - 200, y);
            cairo_curve_to(cr, x - 60, y - 8, x + 60, y + 8, x + 200, y);
            stroke(cr, Color::hex(0x8A5226), 3, 0.5);
        }
        ellipse(cr, rng.range(100, 1300), i * 90 + 45, 18, 9);
        fill(cr, Color::hex(0x7A4520), 0.6);
        cairo_move_to(cr, L, i * 90 + 90);
        cairo_line_to(cr, R, i * 90 + 90);
        stroke(cr, Color::hex(0x5E3418), 5);
    }
}

void sun(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    paint(cr, Color::hex(0xFFD93B), Shade().gloss(0.5).ink(Color::hex(0xE08A00)));
}

void park(cairo_t* cr) {
    vertical(cr, 0, 420, Color::hex(0x6FCBFF), Color::hex(0xCFF1FF));
    if (things()) {
        sun(cr, 700, 112, 56);
        cloud(cr, 500, 128, 0.9);
        cloud(cr, 900, 118, 0.8);
    }
    hills(cr, 380, 30, Color::hex(0x9BE06A), 0.5);
    if (things()) {
        tree(cr, 320, 496, 1.0, Color::hex(0x3FA846));
        tree(cr, 1076, 496, 1.0, Color::hex(0x46B04A));
    }
    hills(cr, 470, 12, Color::hex(0x6CC644), 2.2);
    Rng rng(seedOf("park"));
    for (int i = 0; i < 30; ++i) {
        static const uint32_t cs[3] = {0xFF6FA0, 0xFFFFFF, 0xFFD23A};
        const double x = rng.range(L, R), y = rng.range(500, 790), k = rng.range(0.9, 1.4);
        if (placeDetail(x, y, 16 * k)) flower(cr, x, y, k, Color::hex(cs[i % 3]));
    }
}

void beachBall(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    paint(cr, col::white, Shade().gloss(0.4));
    for (int k = 0; k < 3; ++k) {
        Saved s(cr);
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r, k * 2 * kPi / 3, k * 2 * kPi / 3 + kPi / 3);
        cairo_close_path(cr);
        fill(cr, Color::hex(k == 0 ? 0xFF4B4B : k == 1 ? 0x2E9BF0 : 0xFFD23A));
    }
    circle(cr, x, y, r);
    stroke(cr, col::outline, OL());
}

void beach(cairo_t* cr) {
    vertical(cr, 0, 330, Color::hex(0x5EC8FF), Color::hex(0xC6F0FF));
    if (things()) sun(cr, 560, 128, 56);
    vertical(cr, 330, 470, Color::hex(0x1FA2E0), Color::hex(0x55D0F0));
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, L + i * 130, 380 + (i % 3) * 25);
        cairo_curve_to(cr, L + i * 130 + 20, 370 + (i % 3) * 25, L + i * 130 + 40, 370 + (i % 3) * 25, L + i * 130 + 60, 380 + (i % 3) * 25);
        stroke(cr, col::white, 4, 0.8);
    }
    vertical(cr, 460, H, Color::hex(0xFFE3A3), Color::hex(0xF5C777));
    Rng rng(seedOf("beach"));
    for (int i = 0; i < 120; ++i) {
        const double x = rng.range(L, R), y = rng.range(480, H), r = rng.range(1.5, 3.5);
        if (!placeDetail(x, y, r)) continue;
        circle(cr, x, y, r);
        fill(cr, Color::hex(0xC9985A), 0.6);
    }
    if (!things()) return;
    // A beach ball at the water's edge and a starfish in the sand.
    beachBall(cr, 1078, 440, 50);
    star(cr, 300, 690, 40, 20, 5);
    paint(cr, Color::hex(0xFF8A6B), Shade().gloss(0.4));
}

void nightSky(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0x1B1E5C), Color::hex(0x4A3A8A));
    Rng rng(seedOf("night"));
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(L, R), y = rng.range(0, H), r = rng.range(4, 11);
        const double turn = rng.range(0, kPi), alpha = rng.range(0.6, 1.0);
        if (!placeDetail(x, y, r)) continue;
        star(cr, x, y, r, r * 0.45, 5, turn);
        fill(cr, Color::hex(0xFFF4B0), alpha);
    }
    if (things()) moon(cr, 700, 150, 70);
    // A dark green meadow under the sky, so the night is a landscape, not outer space.
    hills(cr, 660, 24, Color::hex(0x24553A), 1.5);
}

void rocket(cairo_t* cr, double x, double y, double turn) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    roundedPolygon(cr, {{0, -80}, {30, -30}, {30, 50}, {-30, 50}, {-30, -30}}, 12);
    paint(cr, col::white, Shade().gloss(0.4));
    circle(cr, 0, -15, 14);
    paint(cr, Color::hex(0x5CC8FF), Shade().gloss(0.6));
    roundedPolygon(cr, {{-12, 52}, {12, 52}, {0, 95}}, 5);
    fill(cr, Color::hex(0xFF8A1C));
}

void space(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0x0E0B2E), Color::hex(0x2A1A55));
    Rng rng(seedOf("space"));
    for (int i = 0; i < 120; ++i) {
        const double x = rng.range(L, R), y = rng.range(0, H), r = rng.range(4, 11);
        const double turn = rng.range(0, kPi), alpha = rng.range(0.6, 1.0);
        if (!placeDetail(x, y, r)) continue;
        star(cr, x, y, r, r * 0.45, 5, turn);
        fill(cr, Color::hex(0xFFF4B0), alpha);
    }
    if (!things()) return;
    // A ringed planet, the earth, a little moon and a rocket, all clear of the buttons.
    circle(cr, 1080, 370, 52);
    paint(cr, Color::hex(0xFF8A5C), Shade().gloss(0.4));
    ellipse(cr, 1080, 370, 88, 16);
    stroke(cr, Color::hex(0xFFD08A), 10);
    circle(cr, 560, 130, 64);
    paint(cr, Color::hex(0x5CC8FF), Shade().gloss(0.4));
    blob(cr, 542, 112, 30, 18, 7, 0.3, rng);
    fill(cr, Color::hex(0x5CC14A));
    circle(cr, 860, 110, 34);
    paint(cr, Color::hex(0xC8A0FF), Shade().gloss(0.4));
    rocket(cr, 310, 380, 0.6);
}

void underwater(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0x4FD2F0), Color::hex(0x0F6DB0));
    Rng rng(seedOf("underwater"));
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(L, R), y = rng.range(0, H), r = rng.range(6, 22);
        if (!placeDetail(x, y, r + 2)) continue;
        circle(cr, x, y, r);
        stroke(cr, col::white, 3, 0.6);
        sparkle(cr, x - r * 0.3, y - r * 0.3, r * 0.3, 0.7);
    }
    vertical(cr, 700, H, Color::hex(0xF5D58A), Color::hex(0xE0B464));
    if (!things()) return;
    // Tufts of sea grass along the sand, below the buttons.
    for (int i = 0; i < 12; ++i) {
        const double x = L + 50 + i * 130;
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 10, 730);
            cairo_curve_to(cr, x + k * 14, 705, x + k * 22 - 6, 690, x + k * 26, 666 + std::abs(k) * 14);
        }
        inkedStroke(cr, Color::hex(0x3FBF5A), 9, Shade().gloss(0.3));
    }
    const uint32_t fish[3] = {0xFF9A3C, 0xFFD23A, 0xFF6FA0};
    const Pt at[3] = {{300, 330}, {640, 130}, {1040, 380}};
    for (int i = 0; i < 3; ++i) {
        const double x = at[i].x, y = at[i].y;
        ellipse(cr, x, y, 55, 34);
        roundedPolygon(cr, {{x + 45, y}, {x + 95, y - 30}, {x + 95, y + 30}}, 6);
        paint(cr, Color::hex(fish[i]), Shade().gloss(0.5));
        circle(cr, x - 25, y - 6, 8);
        fill(cr, col::outline);
    }
}

void party(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0xFFE6F2), Color::hex(0xFFD0E6));
    for (int x = -60; x < R; x += 60) {
        cairo_rectangle(cr, x, 0, 30, H);
    }
    fill(cr, col::white, 0.35);
    Rng rng(seedOf("party"));
    const uint32_t cs[5] = {0xFF4B6B, 0xFFD23A, 0x3CC35B, 0x2E9BF0, 0xB06AE8};
    for (int i = 0; i < 120; ++i) {
        const double x = rng.range(L, R), y = rng.range(120, H), turn = rng.range(0, kPi);
        if (!placeDetail(x, y, 9)) continue;
        Saved s(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        cairo_rectangle(cr, -8, -4, 16, 8);
        fill(cr, Color::hex(cs[i % 5]), 0.85);
    }
    if (!things()) return;
    // Bunting across the top between the corner buttons.
    cairo_move_to(cr, 392, 52);
    cairo_curve_to(cr, 560, 96, 840, 96, 1008, 52);
    stroke(cr, Color::hex(0x888888), 3);
    for (int i = 0; i < 7; ++i) {
        const double x = 400 + i * 88, y = 56 + 30 * std::sin(kPi * (i + 0.5) / 7);
        roundedPolygon(cr, {{x, y}, {x + 70, y + 4}, {x + 35, y + 80}}, 6);
        paint(cr, Color::hex(cs[i % 5]), Shade().gloss(0.3));
    }
    // Balloons at both sides, their strings short of the buttons below.
    for (int i = 0; i < 6; ++i) {
        const double x = i < 3 ? 270 + i * 66 : 992 + (i - 3) * 66, y = 318 + (i % 2) * 30;
        cairo_move_to(cr, x, y + 64);
        cairo_curve_to(cr, x - 16, y + 100, x + 16, y + 130, x, y + 160);
        stroke(cr, Color::hex(0x888888), 3);
        ellipse(cr, x, y, 48, 60);
        paint(cr, Color::hex(cs[(i + 2) % 5]), Shade().gloss(0.6));
    }
}

void snow(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0xA8D8FF), Color::hex(0xE8F6FF));
    hills(cr, 560, 35, Color::hex(0xFFFFFF), 0.7);
    hills(cr, 660, 20, Color::hex(0xF0F8FF), 2.3);
    Rng rng(seedOf("snow"));
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(L, R), y = rng.range(0, H), r = rng.range(4, 10);
        if (!placeDetail(x, y, r + 2)) continue;
        for (int k = 0; k < 3; ++k) {
            const double a = k * kPi / 3;
            cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
            cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        stroke(cr, col::white, 2.5);
    }
    if (!things()) return;
    // A snowman at the left, between the sound switch and the back button.
    circle(cr, 300, 430, 62);
    paint(cr, col::white, Shade().gloss(0.3));
    circle(cr, 300, 336, 43);
    paint(cr, col::white, Shade().gloss(0.3));
    roundedPolygon(cr, {{300, 336}, {335, 344}, {300, 350}}, 3);
    fill(cr, Color::hex(0xFF8A1C));
    circle(cr, 286, 324, 5);
    circle(cr, 314, 324, 5);
    fill(cr, col::outline);
}

void candy(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0xA8EFD8), Color::hex(0xE6FFF6));
    if (!things()) return;
    const uint32_t cs[4] = {0xFF5C9A, 0x5CD6C8, 0xFFD23A, 0xB06AE8};
    // Lollipops along the top between the corner buttons and at both sides.
    const Pt at[5] = {{300, 340}, {480, 120}, {700, 96}, {920, 120}, {1100, 340}};
    for (int i = 0; i < 5; ++i) {
        const double x = at[i].x, y = at[i].y;
        cairo_move_to(cr, x, y + 60);
        cairo_line_to(cr, x, y + 130);
        inkedStroke(cr, col::white, 14, Shade().flat());
        circle(cr, x, y, 58);
        paint(cr, Color::hex(cs[i % 4]), Shade().gloss(0.5));
        cairo_new_sub_path(cr);
        for (int k = 0; k < 56; ++k) {
            const double a = k * 0.35, r = k * 0.95;
            if (k == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        stroke(cr, col::white, 8, 0.8);
    }
}

void kitchen(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.86, 0.95, 1.0);
    cairo_paint(cr);
    for (int y = 0; y < 560; y += 70)
        for (int x = -70; x < R; x += 70) {
            roundedRect(cr, x + 4, y + 4, 62, 62, 8);
            fill(cr, ((x / 70 + y / 70) % 2) ? Color::hex(0xBFE3FF) : Color::hex(0xFFFFFF));
        }
    cairo_rectangle(cr, L, 560, R - L, 240);
    paint(cr, Color::hex(0xE8B07A), Shade().gloss(0.1));
    cairo_rectangle(cr, L, 540, R - L, 30);
    paint(cr, Color::hex(0xD9D9E3), Shade().gloss(0.4));
    if (!things()) return;
    // A window with curtains at the back.
    roundedRect(cr, 560, 80, 280, 220, 16);
    paint(cr, Color::hex(0x8ED8FF), Shade().gloss(0.5).ink(Color::hex(0x7A5230)));
    for (int s = 0; s < 2; ++s) {
        roundedRect(cr, s ? 815 : 505, 60, 80, 270, 30);
        paint(cr, Color::hex(0xFF6F8F), Shade().gloss(0.3));
    }
}

void rainbowSky(cairo_t* cr) {
    vertical(cr, 0, H, Color::hex(0x8FE0FF), Color::hex(0xE6FBFF));
    if (!things()) return;
    // A rainbow over the dish, its feet in two clouds; more clouds about.
    const uint32_t bands[6] = {0xFF4B4B, 0xFF9A2E, 0xFFE14D, 0x5CC45A, 0x2E9BF0, 0x9B5BE0};
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, CX, 470, 318 - i * 36, kPi, 2 * kPi);
        stroke(cr, Color::hex(bands[i]), 36);
    }
    cloud(cr, 400, 446, 0.8);
    cloud(cr, 1000, 446, 0.8);
    cloud(cr, 700, 122, 0.6);
    cloud(cr, 300, 330, 0.8);
    cloud(cr, 1090, 320, 0.7);
}

// A scene drawn with its centre CX in the middle of the picture.
DrawFn centred(std::function<void(cairo_t*)> scene) {
    // The scene is captured by value, because the returned function is called after this one has
    // ended.
    return [scene](cairo_t* cr) {
        Saved s(cr);
        cairo_translate(cr, W / 2.0 - CX, 0);
        scene(cr);
    };
}

}  // namespace

ItemArt backgroundArt(int i) {
    // The position in this table is the number in the file name, so reordering changes which scene
    // a background number shows. The count of 12 in categoryInfo has to match; a higher i wraps
    // around (12 gives the picnic cloth again), and a negative one is not allowed.
    static const std::function<void(cairo_t*)> scenes[12] = {
        [](cairo_t* cr) { picnicCloth(cr, Color::hex(0xE53935)); },
        planks,
        park,
        beach,
        nightSky,
        space,
        underwater,
        party,
        snow,
        candy,
        kitchen,
        rainbowSky,
    };
    return {W, H, centred(scenes[i % 12])};
}

void addBackgrounds(Registry& r) {
    addCategoryPictures(r, Category::Backgrounds);
    // The ground of each background without its things, lossless, for the asset checks; not in
    // the game's list, so only made when asked for.
    for (int i = 0; i < 12; ++i) {
        const DrawFn scene = backgroundArt(i).draw;
        r.picture("bare/decorate/background/background" + std::to_string(i) + ".png", W, H, [scene](cairo_t* cr) {
            g_things = false;
            scene(cr);
            g_things = true;
        });
        r.limitDensity("bare/decorate/background/background" + std::to_string(i) + ".png", 1);
    }
    r.picture("UI/startPage 1136x768.jpg", W, H, centred([](cairo_t* cr) { titleScene(cr, false); }));
    r.picture("loading/loading_1136x768.jpg", W, H, centred([](cairo_t* cr) { titleScene(cr, true); }));
    r.picture("UI/default_background@2x.jpg", W, H, centred(defaultBackground));
    r.picture("UI/cook_background@2x.jpg", W, H, centred(eveningCamp));
}

}  // namespace assetgen
