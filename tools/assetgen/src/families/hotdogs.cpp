// The six kinds of hot dog, raw to burnt, for the fork; the cooked ones for the plate; and the
// chooser's icons.
#include "Families.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Kind {
    Color raw, cooked;
    double length, thick, bend;   // bend: how far the middle sags below the ends
    enum Pattern { Plain, Herbs, Flecks, Stripes, Dots, Specks } pattern;
    Color patternColor;
};

// Each kind differs in shape (length, thickness, curve) and in its pattern, not only in colour.
const Kind kKinds[6] = {
    // A classic frankfurter: long, pink, gently curved.
    {Color::hex(0xF79C9C), Color::hex(0xD9863A), 520, 132, 12, Kind::Plain, Color()},
    // A fat bratwurst, pale, with green herbs.
    {Color::hex(0xF4CDB2), Color::hex(0xCB8F45), 460, 164, 0, Kind::Herbs, Color::hex(0x4E8A2E)},
    // A spicy red sausage, strongly curved, with fat flecks and tied ends.
    {Color::hex(0xE55D50), Color::hex(0xA3341F), 510, 122, 26, Kind::Flecks, Color::hex(0xFFE3C8)},
    // A cheese frank with yellow stripes of cheese along it.
    {Color::hex(0xF7A9BC), Color::hex(0xDB8E3E), 550, 118, 6, Kind::Stripes, Color::hex(0xFFD23F)},
    // A long, thin sausage with white dots.
    {Color::hex(0xF2B8C8), Color::hex(0xC9733A), 566, 94, 16, Kind::Dots, Color::hex(0xFFFFFF)},
    // A green veggie sausage with dark specks.
    {Color::hex(0x9DD16A), Color::hex(0x8A8A34), 490, 140, -8, Kind::Specks, Color::hex(0x3E6B22)},
};

const Color kBurnt = Color::hex(0x2E211B);

struct Body {
    std::vector<Pt> centre, normal;
    std::vector<double> radius;
};

Body body(const Kind& k, double cx, double cy) {
    Body b;
    const int n = 80;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, u = 2 * t - 1;
        const double x = cx + u * k.length / 2;
        const double y = cy + k.bend * (1 - u * u) - k.bend / 2;
        const double dy = -2 * u * k.bend / (k.length / 2);  // derivative of y along x
        const double len = std::hypot(1.0, dy);
        b.centre.push_back({x, y});
        b.normal.push_back({dy / len, -1 / len});  // pointing up
        b.radius.push_back(k.thick / 2 * std::pow(std::max(0.0, 1 - std::pow(std::fabs(u), 7)), 0.5));
    }
    return b;
}

void outlinePath(cairo_t* cr, const Body& b) {
    cairo_new_sub_path(cr);
    const size_t n = b.centre.size();
    for (size_t i = 0; i < n; ++i) {
        Pt p{b.centre[i].x + b.normal[i].x * b.radius[i], b.centre[i].y + b.normal[i].y * b.radius[i]};
        if (i == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    }
    for (size_t j = n; j-- > 0;) {
        Pt p{b.centre[j].x - b.normal[j].x * b.radius[j], b.centre[j].y - b.normal[j].y * b.radius[j]};
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// A point on the body: t along it (0..1), s across it (-1 bottom .. 1 top).
Pt at(const Body& b, double t, double s) {
    const size_t n = b.centre.size() - 1;
    const size_t i = static_cast<size_t>(std::round(std::clamp(t, 0.0, 1.0) * n));
    return {b.centre[i].x + b.normal[i].x * b.radius[i] * s, b.centre[i].y + b.normal[i].y * b.radius[i] * s};
}

// A stroke along the body between t0 and t1 at height s.
void along(cairo_t* cr, const Body& b, double t0, double t1, double s) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 20; ++i) pts.push_back(at(b, t0 + (t1 - t0) * i / 20.0, s));
    smoothOpen(cr, pts);
}

}  // namespace

void drawSausage(cairo_t* cr, int kindIndex, int stage) {
    const Kind& k = kKinds[kindIndex];
    const double cx = kSausageW / 2.0, cy = kSausageH / 2.0;
    const Body b = body(k, cx, cy);
    static const double cook[5] = {0.0, 0.35, 0.68, 1.0, 1.0};
    Color skin = k.raw.mix(k.cooked, cook[stage]);
    if (stage == 4) skin = k.cooked.mix(kBurnt, 0.88);
    Rng rng(seedOf("sausage") + kindIndex * 31 + stage);

    dropShadow(cr, cx, cy + k.thick * 0.55, k.length * 0.46, k.thick * 0.16, 0.18);

    Shade sh;
    sh.shadow = 0.38;
    sh.highlight = stage == 4 ? 0.12 : 0.3;
    sh.hlY = 0.2;
    sh.hlSize = 0.35;
    outlinePath(cr, b);
    cairo_path_t* shape = cairo_copy_path(cr);
    // Fill and shade now; the outline comes last so that marks stay inside it.
    Shade inner = sh;
    inner.outline = 0;
    paint(cr, skin, inner);

    {
        Saved clip(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);

        // The kind's own pattern, darkened as it cooks.
        const Color pc = k.patternColor.mix(skin, stage == 4 ? 0.8 : cook[stage] * 0.35);
        switch (k.pattern) {
        case Kind::Plain: break;
        case Kind::Herbs:
            for (int i = 0; i < 46; ++i) {
                Pt p = at(b, rng.range(0.06, 0.94), rng.range(-0.8, 0.8));
                Saved s(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_rotate(cr, rng.range(0, kPi));
                ellipse(cr, 0, 0, rng.range(4, 8), rng.range(1.8, 3.2));
                fill(cr, pc, 0.85);
            }
            break;
        case Kind::Flecks:
            for (int i = 0; i < 40; ++i) {
                Pt p = at(b, rng.range(0.06, 0.94), rng.range(-0.8, 0.8));
                blob(cr, p.x, p.y, rng.range(3, 6.5), rng.range(2.5, 5), 6, 0.3, rng);
                fill(cr, pc, 0.8);
            }
            break;
        case Kind::Stripes:
            for (double s : {-0.45, 0.05, 0.55}) {
                along(cr, b, 0.06, 0.94, s);
                stroke(cr, pc, k.thick * 0.13, 0.95);
            }
            break;
        case Kind::Dots:
            for (int i = 0; i < 14; ++i) {
                Pt p = at(b, 0.08 + 0.84 * i / 13.0, (i % 2) ? 0.35 : -0.3);
                circle(cr, p.x, p.y, k.thick * 0.1);
                fill(cr, pc, 0.9);
            }
            break;
        case Kind::Specks:
            for (int i = 0; i < 70; ++i) {
                Pt p = at(b, rng.range(0.05, 0.95), rng.range(-0.85, 0.85));
                circle(cr, p.x, p.y, rng.range(1.5, 3.5));
                fill(cr, pc, 0.8);
            }
            break;
        }

        // Browning: soft patches that grow with each stage.
        if (stage >= 1 && stage <= 3) {
            const int patches = 6 + stage * 6;
            for (int i = 0; i < patches; ++i) {
                Pt p = at(b, rng.range(0.05, 0.95), rng.range(-0.9, 0.9));
                blob(cr, p.x, p.y, rng.range(14, 34), rng.range(8, 18), 7, 0.25, rng);
                fill(cr, k.cooked.darker(0.35), 0.10 + 0.05 * stage);
            }
        }
        // Grill marks: a few short diagonal bars, faint at stage 2, bold at 3, nearly lost in
        // the char at 4.
        if (stage >= 2) {
            const double alpha = stage == 2 ? 0.3 : stage == 3 ? 0.85 : 0.45;
            const Color mark = stage == 4 ? Color::hex(0x120B08) : k.cooked.darker(0.6);
            const int marks = std::max(3, static_cast<int>(k.length / 115));
            for (int i = 0; i < marks; ++i) {
                const double t = 0.2 + 0.6 * i / std::max(1, marks - 1);
                Pt a = at(b, t - 0.035, 0.72), c = at(b, t + 0.035, -0.72);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, c.x, c.y);
                stroke(cr, mark, k.thick * 0.16, alpha);
            }
        }
        // Burnt: cracks with glowing edges and ash spots.
        if (stage == 4) {
            for (int i = 0; i < 9; ++i) {
                double t = rng.range(0.1, 0.9), s = rng.range(-0.5, 0.6);
                std::vector<Pt> pts;
                for (int j = 0; j < 4; ++j) pts.push_back(at(b, t + j * 0.018, s + rng.range(-0.25, 0.25)));
                smoothOpen(cr, pts);
                stroke(cr, Color::hex(0xFF7A1A), 3.2, 0.55);
                smoothOpen(cr, pts);
                stroke(cr, Color::hex(0x0A0604), 2.0, 0.9);
            }
            for (int i = 0; i < 16; ++i) {
                Pt p = at(b, rng.range(0.05, 0.95), rng.range(-0.7, 0.8));
                circle(cr, p.x, p.y, rng.range(2, 5));
                fill(cr, Color::hex(0x8C8C8C), 0.35);
            }
        }
        // The shine along the top: a cooked, juicy skin gleams most.
        along(cr, b, 0.12, 0.80, 0.52);
        stroke(cr, col::white, k.thick * (stage == 3 ? 0.10 : 0.08),
               stage == 4 ? 0.15 : stage == 3 ? 0.65 : 0.5);
        along(cr, b, 0.84, 0.88, 0.5);
        stroke(cr, col::white, k.thick * 0.08, stage == 4 ? 0.12 : 0.45);
    }

    // Kind 2 has its ends tied with string.
    if (k.pattern == Kind::Flecks) {
        for (double t : {0.012, 0.988}) {
            Pt p = at(b, t, 0);
            const double dir = t < 0.5 ? -1 : 1;
            cairo_move_to(cr, p.x, p.y);
            cairo_curve_to(cr, p.x + dir * 14, p.y - 4, p.x + dir * 18, p.y + 10, p.x + dir * 26, p.y + 6);
            inkedStroke(cr, stage == 4 ? Color::hex(0x3A3A3A) : Color::hex(0xF2E2C4), 5, Shade().flat());
        }
    }

    cairo_append_path(cr, shape);
    stroke(cr, skin.ink(), OL());
    cairo_path_destroy(shape);

    // Smoke curls above the burnt one.
    if (stage == 4) {
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 120 + i * 120, y = cy - k.thick * 0.55;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x - 22, y - 18, x + 22, y - 34, x, y - 52);
            stroke(cr, Color::hex(0x6E6E6E), 9, 0.45);
        }
    }
}

void addHotdogs(Registry& r) {
    for (int kind = 0; kind < 6; ++kind) {
        const int stages = kind < 4 ? 5 : 1;
        const std::string dir = "other/hotdog/hotdog" + std::to_string(kind) + "/hotdog" + std::to_string(kind) + "_";
        for (int stage = 0; stage < stages; ++stage) {
            // On the fork at 0.3: the 600-pixel picture already has more pixels than a 3x screen
            // shows of it, so it comes at 1x only.
            const std::string path = dir + std::to_string(stage) + ".png";
            r.picture(path, kSausageW, kSausageH, [kind, stage](cairo_t* cr) { drawSausage(cr, kind, stage); }, 6.0);
            r.limitDensity(path, 1);
        }
    }
    // The cooked hot dog that lies on the plate: the same sausage, golden with grill marks.
    for (int kind = 0; kind < 4; ++kind)
        r.picture("other/hotdog/hotdog" + std::to_string(kind) + "_.png", 420, 150, [kind](cairo_t* cr) {
            drawFitted(cr, 0, 0, 420, 150, kSausageW, kSausageH, [kind](cairo_t* c) { drawSausage(c, kind, 3); });
        });
}

}  // namespace assetgen
