// The campfire: logs in a ring of stones, and ten frames of flames that loop at 0.1 s a frame.
//
// The flames are drawn in the middle of their picture, with a clear margin on every side, and
// the logs in the middle of theirs: the game stands both pictures on one x, so the fire burns on
// its logs at every screen shape. A fire gives light: every see-through pixel of the flames is a
// bright warm colour (red to yellow), so what lies behind looks brighter through them, never
// darker; the outlines are a glowing red, not the dark ink of the other pictures.
#include "Families.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr double kLogsX = kCampfireW / 2.0;  // centre of the log pile in the campfire
constexpr double kLogsY = 268;
constexpr double kFlameX = kFireW / 2.0;     // centre of the flames in a fire frame
constexpr double kFlameBase = 300;           // where the flames rise from

// The fire's own palette: a glowing red edge, then orange, yellow and a white-hot core.
const Color kFlameEdge = Color::hex(0xF03A12);
const Color kFlameRed = Color::hex(0xFF5A26);
const Color kFlameOrange = Color::hex(0xFF9A22);
const Color kFlameYellow = Color::hex(0xFFD83C);
const Color kFlameCore = Color::hex(0xFFF6C2);

void log(cairo_t* cr, double cx, double cy, double len, double thick, double angle, Rng& rng) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -len / 2, -thick / 2, len, thick, thick * 0.35);
    paint(cr, Color::hex(0x9A5B2E), Shade().dark(0.4).gloss(0.25));
    // Bark lines.
    for (int i = 0; i < 5; ++i) {
        const double x = -len / 2 + len * (0.12 + 0.17 * i) + rng.range(-6, 6);
        cairo_move_to(cr, x, -thick * 0.32);
        cairo_curve_to(cr, x + 10, -thick * 0.1, x - 6, thick * 0.1, x + 4, thick * 0.3);
        stroke(cr, Color::hex(0x5E3418), 3, 0.8);
    }
    // The cut end with its rings.
    ellipse(cr, len / 2 - thick * 0.12, 0, thick * 0.26, thick * 0.47);
    paint(cr, Color::hex(0xE9BF7F), Shade().dark(0.15).gloss(0.3));
    ellipse(cr, len / 2 - thick * 0.12, 0, thick * 0.14, thick * 0.26);
    stroke(cr, Color::hex(0xB5803F), 3);
    circle(cr, len / 2 - thick * 0.12, 0, thick * 0.05);
    fill(cr, Color::hex(0xB5803F));
}

void stone(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, int shade) {
    blob(cr, cx, cy, rx, ry, 8, 0.12, rng);
    static const uint32_t greys[3] = {0x9EA3AD, 0xB4B8C0, 0x8D919B};
    paint(cr, Color::hex(greys[shade % 3]), Shade().gloss(0.45));
}

// One tongue of flame: a drop shape rising from (x, base) to a tip that leans by `sway`.
void tongue(cairo_t* cr, double x, double base, double w, double h, double sway) {
    const double tx = x + sway, ty = base - h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w / 2, base);
    cairo_curve_to(cr, x - w * 0.62, base - h * 0.42, tx - w * 0.22, ty + h * 0.32, tx, ty);
    cairo_curve_to(cr, tx + w * 0.12, ty + h * 0.36, x + w * 0.64, base - h * 0.40, x + w / 2, base);
    cairo_curve_to(cr, x + w * 0.52, base + w * 0.42, x - w * 0.52, base + w * 0.42, x - w / 2, base);
    cairo_close_path(cr);
}

struct TongueShape {
    double dx, w, h;    // offset from the flame centre, width, height
    int speed;          // whole cycles per ten frames, so the loop is seamless
    double phase;
};

// The tongue as it is in frame f: it grows and shrinks and its tip sways, in whole cycles.
void tongueAt(cairo_t* cr, const TongueShape& t, int frame, double base) {
    const double ph = 2 * kPi * frame / 10.0;
    const double wob = std::sin(ph * t.speed + t.phase), wob2 = std::cos(ph * t.speed + t.phase * 1.7);
    tongue(cr, kFlameX + t.dx + 3 * wob2, base, t.w * (1 + 0.06 * wob2), t.h * (1 + 0.12 * wob), 14 * wob2);
}

// The heart of the fire: three tongues that give the fire its outline, a glow the cook looks
// through at the hot dog: see-through in the middle where the fork holds it, thick over the
// embers.
// Their tips stay below the picture's top by a margin at every sway and stretch.
const TongueShape kHeart[] = {{-36, 100, 222, 2, 0.4}, {0, 116, 246, 1, 2.2}, {36, 96, 206, 1, 4.0}};
// Tongues that rise around the hot dog's place at both sides, and thin ones licking up in front.
const TongueShape kFlanks[] = {{-76, 28, 196, 2, 1.1}, {76, 26, 176, 1, 3.3}};
const TongueShape kLicks[] = {{-30, 10, 150, 3, 2.0}, {20, 9, 128, 2, 4.6}, {-4, 8, 104, 1, 0.6}};

// The heart's tongues as one shape: a glowing red edge round the outside only, an orange rim
// inside it, and within the rim the see-through glow, yellow and orange light.
void glowingHeart(cairo_t* cr, int frame) {
    constexpr double kRim = 6;
    auto tongues = [&](double shrink) {
        cairo_new_path(cr);
        for (TongueShape t : kHeart) {
            t.w -= 2 * shrink;
            t.h -= 1.5 * shrink;
            tongueAt(cr, t, frame, kFlameBase - shrink);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    };
    cairo_push_group(cr);
    // Each tongue's outline, then the whole shape over it: only the outside of the outline stays.
    tongues(0);
    stroke(cr, kFlameEdge, 2 * OL());
    tongues(0);
    fill(cr, kFlameRed);
    tongues(kRim);
    // From the embers up: thick, then see-through across the middle, and thick again in the
    // narrow tips above, which hide little of a hot dog held up there.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kFlameBase + 40, 0, kFlameBase - 300);
    cairo_pattern_add_color_stop_rgba(g, 0.00, 1.0, 0.90, 0.45, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.14, 1.0, 0.84, 0.30, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.24, 1.0, 0.97, 0.70, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1.0, 0.94, 0.60, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 0.70, 1.0, 0.72, 0.22, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.86, 1.0, 0.52, 0.16, 1.0);
    cairo_set_source(cr, g);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
}

// An opaque tongue: a glowing red edge, red outside, orange and yellow inside.
void solidTongue(cairo_t* cr, const TongueShape& t, int frame) {
    const Color layers[3] = {kFlameRed, kFlameOrange, kFlameYellow};
    tongueAt(cr, t, frame, kFlameBase);
    stroke(cr, kFlameEdge, 1.4 * OL());
    for (int i = 0; i < 3; ++i) {
        const double k = 1.0 - 0.3 * i;
        TongueShape inner = t;
        inner.w *= k;
        inner.h *= k;
        tongueAt(cr, inner, frame, kFlameBase + 2 * i);
        fill(cr, layers[i]);
    }
}

// A thin bright lick of flame in front of the hot dog: yellow with an orange edge, no outline,
// so it reads as light rather than as a bar across the food.
void lick(cairo_t* cr, const TongueShape& t, int frame) {
    tongueAt(cr, t, frame, kFlameBase);
    cairo_path_t* p = cairo_copy_path(cr);
    fill(cr, Color::hex(0xFFE066));
    cairo_append_path(cr, p);
    stroke(cr, kFlameOrange, 2.5);
    cairo_path_destroy(p);
}

// The bed of flames over the embers, below where the hot dog is held: solid and bright.
void flameBed(cairo_t* cr, int frame) {
    const double ph = 2 * kPi * frame / 10.0;
    std::vector<Pt> top;
    for (int i = 0; i <= 8; ++i) {
        const double x = kFlameX - 104 + 26 * i;
        const double lift = (i % 2 ? 20 : 6) + 6 * std::sin(ph * (1 + i % 3) + i);
        top.push_back({x, kFlameBase - 30 - lift});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kFlameX - 110, kFlameBase + 12);
    for (const Pt& p : top) cairo_line_to(cr, p.x, p.y);
    cairo_line_to(cr, kFlameX + 110, kFlameBase + 12);
    cairo_curve_to(cr, kFlameX + 80, kFlameBase + 30, kFlameX - 80, kFlameBase + 30, kFlameX - 110, kFlameBase + 12);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    stroke(cr, kFlameEdge, 2 * OL());
    cairo_append_path(cr, p);
    fill(cr, kFlameOrange);
    cairo_path_destroy(p);
    ellipse(cr, kFlameX, kFlameBase - 6, 80, 22);
    fill(cr, kFlameYellow);
    ellipse(cr, kFlameX, kFlameBase - 2, 44, 12);
    fill(cr, kFlameCore);
}

}  // namespace

void drawCampfire(cairo_t* cr) {
    Rng rng(seedOf("campfire"));
    const double cx = kLogsX, cy = kLogsY;
    dropShadow(cr, cx, cy + 62, 172, 40, 0.3);
    // Back stones.
    for (int i = 0; i < 6; ++i) {
        const double a = kPi + kPi * (i + 0.5) / 6;
        stone(cr, cx + std::cos(a) * 132, cy + 18 + std::sin(a) * 46, 34, 25, rng, i);
    }
    // Glowing embers in the middle.
    {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 20, 0, cx, cy + 20, 110);
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1.0, 0.45, 0.1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.15, 0.05, 0);
        cairo_set_source(cr, g);
        ellipse(cr, cx, cy + 20, 120, 40);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Logs in a little teepee, then two lying across the front.
    log(cr, cx - 48, cy - 40, 190, 40, -1.05, rng);
    log(cr, cx + 48, cy - 40, 190, 40, -2.09, rng);
    log(cr, cx, cy - 52, 170, 38, -1.57, rng);
    log(cr, cx - 26, cy + 18, 236, 46, 0.16, rng);
    log(cr, cx + 30, cy + 30, 236, 46, -0.2 + kPi, rng);
    // Front stones.
    for (int i = 0; i < 7; ++i) {
        const double a = kPi * (i + 0.5) / 7;
        stone(cr, cx + std::cos(a) * 142, cy + 32 + std::sin(a) * 54, 36, 27, rng, i + 1);
    }
}

void drawFlames(cairo_t* cr, int frame) {
    // The glowing heart at the back, the bed of flames over the embers, then the tongues at the
    // sides and the thin ones in front: the hot dog held in the middle shows through.
    glowingHeart(cr, frame);
    flameBed(cr, frame);
    for (const TongueShape& t : kFlanks) solidTongue(cr, t, frame);
    for (const TongueShape& t : kLicks) lick(cr, t, frame);
    // Sparks rising and looping every ten frames.
    Rng rng(seedOf("sparks"));
    for (int i = 0; i < 9; ++i) {
        const double start = rng.uniform(), x0 = kFlameX + rng.range(-70, 70);
        const double t = std::fmod(start + frame / 10.0, 1.0);
        const double y = kFlameBase - 120 - t * 150;
        const double x = x0 + 10 * std::sin(2 * kPi * (t * 2 + start));
        const double r = 6 * (1 - t) + 2;
        circle(cr, x, y, r);
        setColor(cr, Color::hex(0xFFC940), 1 - t * 0.7);
        cairo_fill_preserve(cr);
        stroke(cr, kFlameEdge, 2, 1 - t * 0.7);
    }
}

// A puff rising off the hot dog: three soft round clouds, their edges fading out, no outline.
// Steam is white, the burnt hot dog's smoke a dark grey; the grill lets them rise and fade.
void drawPuff(cairo_t* cr, double w, double h, const Color& c) {
    const struct { double x, y, r; } clouds[] = {{0.36, 0.58, 0.30}, {0.62, 0.54, 0.28}, {0.50, 0.36, 0.30}};
    for (const auto& k : clouds) {
        const double x = k.x * w, y = k.y * h, r = k.r * std::min(w, h);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
        cairo_set_source(cr, g);
        circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void addFire(Registry& r) {
    r.picture("other/steam.png", kPuffW, kPuffH, [](cairo_t* cr) { drawPuff(cr, kPuffW, kPuffH, Color::hex(0xFFFFFF)); });
    r.picture("other/smoke.png", kPuffW, kPuffH, [](cairo_t* cr) { drawPuff(cr, kPuffW, kPuffH, Color::hex(0x3E3A3C)); });
    // The grill shows both at 0.75: a 2x copy is as sharp as a 3x screen needs, within a hair.
    r.picture("other/campfire.png", kCampfireW, kCampfireH, drawCampfire);
    r.limitDensity("other/campfire.png", 2);
    for (int f = 0; f < 10; ++f) {
        const std::string path = "other/fire/fire_" + std::to_string(f) + ".png";
        r.picture(path, kFireW, kFireH, [f](cairo_t* cr) { drawFlames(cr, f); });
        r.limitDensity(path, 2);
    }
}

}  // namespace assetgen
