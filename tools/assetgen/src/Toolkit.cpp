/*
 * Builds outlines as cairo paths and then colours them. The shape functions only append to the
 * context's current path; a following call to paint, fill or stroke uses that path up, and
 * anything needed for several passes is copied first and appended again. Outline weight comes from
 * one value per thread, which OutlineScope replaces for its lifetime and OL() reads at paint time.
 * Randomness comes from an Rng passed in by the caller, so the order of draws is part of the
 * picture.
 */
#include "Toolkit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Bits above the low 24 are ignored. For example 0xFF8A00 gives r = 1, g = 138/255 = 0.54, b = 0.
Color Color::hex(uint32_t v) {
    return Color(((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0);
}

// Linear per channel: t = 0 keeps this colour and t = 1 gives o. Nothing is clamped, so t outside
// 0..1 can leave the 0..1 range.
Color Color::mix(const Color& o, double t) const {
    return Color(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t);
}

Color Color::lighter(double t) const { return mix(Color(1, 1, 1), t); }
Color Color::darker(double t) const { return mix(Color(0, 0, 0), t); }

// White, for example, mixes to (0.376, 0.306, 0.314) and darkens to about (0.28, 0.23, 0.24).
Color Color::ink() const {
    // A deep brown-violet with a touch of the fill's own hue reads softer than pure black.
    return Color(0.20, 0.11, 0.12).mix(*this, 0.22).darker(0.25);
}

namespace col {
const Color white(1, 1, 1);
const Color black(0, 0, 0);
const Color outline(0.20, 0.11, 0.12);
// These go through hex(), which is not constexpr, so they may be set only during start-up; static
// initialisers in other source files must not depend on them.
const Color ketchup = Color::hex(0xE8282B);
const Color mustard = Color::hex(0xF7C600);
const Color sky = Color::hex(0x7FD0F5);
const Color grass = Color::hex(0x6CC644);
const Color wood = Color::hex(0xA0643A);
}  // namespace col

// The state only steps by a constant and the mixing works on a copy, so the nth result depends on
// the seed and n alone. Unsigned wrap-around is intended. Changing any constant changes every
// seeded picture.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the largest
// result is still below 1.
double Rng::uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// Needs hi >= lo, and hi - lo + 1 must fit in an int. With lo = 2 and hi = 5 the remainder is
// 0..3, giving 2..5.
int Rng::integer(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

uint64_t seedOf(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps the seed of non-ASCII text the same whether or not plain
    // char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
// Per thread, so pictures drawn in parallel cannot change each other's outline; 5.0 applies while
// no scope is active.
thread_local double g_outline = 5.0;
}

double OL() { return g_outline; }
// The old width is saved before it is overwritten, so scopes nest, provided they end in reverse
// order on the thread that made them.
OutlineScope::OutlineScope(double width) : saved_(g_outline) { g_outline = width; }
OutlineScope::~OutlineScope() { g_outline = saved_; }

void setColor(cairo_t* cr, const Color& c, double alpha) {
    if (alpha >= 1.0)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap: a 100 × 40 box asked for r = 30
    // gets 20. The straight sides come from cairo_arc joining each arc to the previous one.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring before any stroke keeps the pen round, since path points are already transformed
    // when added. Both radii must be non-zero, or the scale puts the context into an error state.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<Pt>& p, double t) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Adding n - 1 instead of subtracting 1 avoids unsigned underflow at i = 0. The handle at
        // p1 is a sixth of the way from p0 to p2: with p0 = (0, 0), p1 = (6, 0), p2 = (12, 6) and
        // t = 1 the first control point is (8, 1).
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6 * t, p1.y + (p2.y - p0.y) / 6 * t,
                       p2.x - (p3.x - p1.x) / 6 * t, p2.y - (p3.y - p1.y) / 6 * t, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void smoothOpen(cairo_t* cr, const std::vector<Pt>& p, double t) {
    const size_t n = p.size();
    if (n < 2) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for their missing neighbours, so two points give a straight
        // line.
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, n - 1)];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6 * t, p1.y + (p2.y - p0.y) / 6 * t,
                       p2.x - (p3.x - p1.x) / 6 * t, p2.y - (p3.y - p1.y) / 6 * t, p2.x, p2.y);
    }
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double wobble, Rng& rng,
          double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        double a = rotation + 2 * kPi * i / n;
        // One draw per point, so changing n shifts everything later drawn from the same rng. A
        // wobble of 0.1 gives factors from 0.9 to 1.1.
        double k = 1.0 + rng.range(-wobble, wobble);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    smoothClosed(cr, pts);
}

void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        double a = rotation + kPi * i / n;
        double r = (i % 2 == 0) ? ro : ri;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    roundedPolygon(cr, pts, ro * 0.08);
}

void heart(cairo_t* cr, double cx, double cy, double w) {
    // The classic parametric heart; its box is about 34 × 30 units, centred below y = -2.5.
    const double k = w / 34.0;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 96; ++i) {
        double t = 2 * kPi * i / 96;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The formula's y grows upwards and cairo's downwards, hence the minus. The tip at y = -17
        // lands 14.5 k below cy.
        double px = cx + x * k, py = cy - (y + 2.5) * k;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<Pt>& p, double r) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = p[(i + n - 1) % n];
        const Pt& b = p[i];
        const Pt& c = p[(i + 1) % n];
        double lab = std::hypot(a.x - b.x, a.y - b.y), lcb = std::hypot(c.x - b.x, c.y - b.y);
        // At most half the shorter adjoining edge, so neighbouring corners never overlap: a
        // 10-unit edge limits r = 8 to 5. Consecutive points must differ, because the edge lengths
        // are divisors below.
        double rr = std::min(r, std::min(lab, lcb) / 2);
        Pt p1{b.x + (a.x - b.x) / lab * rr, b.y + (a.y - b.y) / lab * rr};
        Pt p2{b.x + (c.x - b.x) / lcb * rr, b.y + (c.y - b.y) / lcb * rr};
        if (i == 0)
            cairo_move_to(cr, p1.x, p1.y);
        else
            cairo_line_to(cr, p1.x, p1.y);
        cairo_curve_to(cr, b.x, b.y, b.x, b.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void paint(cairo_t* cr, const Color& base, const Shade& s) {
    // cairo_clip consumes the path, and the outline needs it again once the clip is lifted;
    // stroked inside the clip it would lose its outer half.
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // At least 1, so a flat or empty path cannot produce a zero scale below.
    const double w = std::max(1.0, x1 - x0), h = std::max(1.0, y1 - y0);
    setColor(cr, base);
    cairo_save(cr);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    if (s.shadow > 0) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        Color d = base.darker(0.55);
        // The gradient stays clear above its first stop, so the top 35% of the box keeps the base
        // colour.
        cairo_pattern_add_color_stop_rgba(g, 0.35, d.r, d.g, d.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 1.0, d.r, d.g, d.b, s.shadow);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    if (s.highlight > 0) {
        const double m = std::max(w, h);
        cairo_save(cr);
        cairo_translate(cr, x0 + s.hlX * w, y0 + s.hlY * h);
        // Squeezes the circular gloss to the box's proportions: for 200 × 100 and hlSize 0.42 it
        // reaches 84 across and 42 down.
        cairo_scale(cr, w / m, h / m);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, s.hlSize * m);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, s.highlight);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, s.highlight * 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    if (s.outline > 0) {
        cairo_append_path(cr, path);
        stroke(cr, s.hasOutlineColor ? s.outlineColor : base.ink(), OL() * s.outline);
    }
    cairo_path_destroy(path);
}

void paintFlat(cairo_t* cr, const Color& base, double outlineMul) {
    Shade s;
    s.shadow = 0;
    s.highlight = 0;
    s.outline = outlineMul;
    paint(cr, base, s);
}

void fill(cairo_t* cr, const Color& c, double alpha) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, const Color& c, double width, double alpha) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void inkedStroke(cairo_t* cr, const Color& c, double width, const Shade& s) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.outline > 0) {
        setColor(cr, s.hasOutlineColor ? s.outlineColor : c.ink());
        // Twice the outline, because it shows on both sides: width 20 with an outline of 5 strokes
        // 30.
        cairo_set_line_width(cr, width + 2 * OL() * s.outline);
        cairo_stroke(cr);
    } else {
        // Without this the append below would add a second copy to the path still pending.
        cairo_new_path(cr);
    }
    cairo_append_path(cr, path);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    if (s.shadow > 0) {
        // Shade the lower side of the line: the same path, a little lower and thinner, so it
        // stays inside the line.
        cairo_save(cr);
        // The copied path is moved by whatever transform is active when it is appended. The shade
        // reaches 0.2 + 0.275 = 0.475 of the width below the centre line, just within its half
        // width.
        cairo_translate(cr, 0, width * 0.2);
        cairo_append_path(cr, path);
        setColor(cr, c.darker(0.35), s.shadow * 1.4);
        cairo_set_line_width(cr, width * 0.55);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (s.highlight > 0) {
        cairo_save(cr);
        cairo_translate(cr, -width * 0.12, -width * 0.22);
        cairo_append_path(cr, path);
        setColor(cr, col::white, s.highlight * 0.75);
        cairo_set_line_width(cr, width * 0.22);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_path_destroy(path);
}

// Draws a circle of radius rx squashed to ry, so neither may be zero. cairo_save does not set the
// current path aside, so call this with no path pending or that path is filled too.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, ry / rx);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.1, 0.05, 0.05, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.1, 0.05, 0.05, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.1, 0.05, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Stays at 80% of alpha or more out to 0.6 r, then fades to nothing at the rim. Like dropShadow,
// it needs an empty current path.
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace assetgen
