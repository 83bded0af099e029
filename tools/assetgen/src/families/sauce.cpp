// The thirty-three sauces, squeezed along the hot dog. Eleven ways of squeezing the bottle
// (zigzag, wave, loops, dots, braid, dollops, drips, hearts, lattice, puddle, slashes) times three
// finishes (plain and glossy, striped with a second sauce, chunky with bits in it). Item i has
// shape i % 11 and finish i / 11, so neighbours in the grid always differ in shape; each item
// has its own sauce colour (ketchup, mustard, mayo, barbecue, cheese, relish ... and a few
// magic ones for fun).
#include "Families.h"

#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {

namespace {

constexpr int SW = 400, SH = 150;
constexpr double CY = SH / 2.0, X0 = 36, X1 = SW - 36;

enum class Shape { Zigzag, Wave, Loops, Dots, Braid, Dollops, Drips, Hearts, Lattice, Puddle, Slashes };
enum class Finish { Plain, Striped, Chunky };

struct SauceStyle {
    uint32_t sauce, second;   // second: the stripe (Striped) or the bits (Chunky); 0: sprinkles
    bool glitter = false;     // chunky magic sauces sparkle instead
};

// Indexed by item; the shape and finish come from the index.
const SauceStyle kSauces[33] = {
    // Plain
    {0xE8282B, 0}, {0xF7C600, 0}, {0xFFF3D2, 0}, {0x7A3518, 0},
    {0xFF9F1C, 0}, {0xFF8FB1, 0}, {0x5D3416, 0}, {0xD81E3A, 0},
    {0xFFD43B, 0}, {0xFFB300, 0}, {0x4E9A2E, 0},
    // Striped
    {0x1E88E5, 0xFFFFFF}, {0x5D3416, 0xFFFFFF}, {0xF7C600, 0xE8282B}, {0xFFF3D2, 0xFF6F91},
    {0x7A3518, 0xF2B23A}, {0xFFD43B, 0xE8282B}, {0x3FA9F5, 0xFFFFFF}, {0xFF8FB1, 0xFFFFFF},
    {0xE8282B, 0xFFF3D2}, {0x8BC34A, 0xFFFDF0}, {0xA66BE0, 0xFFB3E6},
    // Chunky
    {0x63A83A, 0xE9E24A}, {0xFF4E1A, 0xFFE9B0}, {0xD81B60, 0xFFFFFF}, {0xFF6FA0, 0},
    {0x43A047, 0xFFD23A}, {0x4FC3F7, 0, true}, {0xE8A93A, 0x8A5A1E}, {0xB070E0, 0, true},
    {0x4E8B2E, 0xD8F0A0}, {0xD7261E, 0xFFF3D2}, {0x7A3518, 0x2A1A10},
};

struct Line {
    std::vector<Pt> pts;
    double width;
    bool closed = false;
};

struct Dollop {
    Pt c;
    double r;   // about how big it is, for the stripe and the bits
    std::function<void(cairo_t*)> path;
};

struct Squeeze {
    std::vector<Line> lines;
    std::vector<Dollop> dollops;
};

constexpr double W = 26;   // the usual width of a line of sauce

std::vector<Pt> sampled(int n, const std::function<Pt(double)>& f) {
    std::vector<Pt> p;
    for (int i = 0; i <= n; ++i) p.push_back(f(double(i) / n));
    return p;
}

std::vector<Pt> heartOutline(double cx, double cy, double w) {
    const double k = w / 34.0;
    std::vector<Pt> p;
    for (int i = 0; i < 72; ++i) {
        const double t = 2 * kPi * i / 72;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + x * k, cy - (y + 2.5) * k});
    }
    return p;
}

Squeeze squeeze(Shape s, Rng& rng) {
    Squeeze q;
    const double L = X1 - X0;
    switch (s) {
    case Shape::Zigzag: {
        std::vector<Pt> p;
        const int n = 8;
        for (int i = 0; i <= n; ++i) p.push_back({X0 + L * i / n, CY + (i % 2 ? 34 : -34)});
        q.lines.push_back({p, W});
        break;
    }
    case Shape::Wave:
        q.lines.push_back({sampled(160, [&](double t) {
                               return Pt{X0 + L * t, CY + 30 * std::sin(t * 2 * kPi * 2.5)};
                           }), W + 4});
        break;
    case Shape::Loops:
        // Cursive loops: a prolate cycloid.
        q.lines.push_back({sampled(400, [&](double t) {
                               const double u = t * 2 * kPi * 4.5 - kPi / 2;
                               return Pt{X0 + 30 + (L - 60) * t - 30 * std::sin(u), CY + 38 * std::cos(u)};
                           }), W - 8});
        break;
    case Shape::Dots:
        for (int i = 0; i < 6; ++i) {
            const double x = X0 + 26 + (L - 52) * i / 5.0, r = (i % 2 ? 25 : 32);
            const double y = CY + (i % 2 ? 18 : -12);
            const double rot = rng.range(0, kPi);
            Rng shape(rng.next());
            q.dollops.push_back({{x, y}, r, [x, y, r, rot, shape](cairo_t* cr) {
                                     Rng same = shape;
                                     blob(cr, x, y, r, r * 0.92, 9, 0.06, same, rot);
                                 }});
        }
        break;
    case Shape::Braid:
        for (int k = 0; k < 2; ++k)
            q.lines.push_back({sampled(160, [&](double t) {
                                   return Pt{X0 + L * t, CY + 30 * std::sin(t * 2 * kPi * 2 + k * kPi)};
                               }), W - 8});
        break;
    case Shape::Dollops:
        // Soft-serve squirts: three stacked rings and a little tip each.
        for (int i = 0; i < 4; ++i) {
            const double x = X0 + 44 + (L - 88) * i / 3.0, y = CY + 34;
            const double r = i % 2 ? 40 : 46;
            q.dollops.push_back({{x, y - r * 0.5}, r, [x, y, r](cairo_t* cr) {
                                     std::vector<Pt> p = {
                                         {x - r, y}, {x - r * 0.9, y - r * 0.45}, {x - r * 0.55, y - r * 0.62},
                                         {x - r * 0.66, y - r * 0.95}, {x - r * 0.25, y - r * 1.2},
                                         {x + r * 0.1, y - r * 1.62}, {x + r * 0.2, y - r * 1.25},
                                         {x + r * 0.62, y - r * 1.0}, {x + r * 0.55, y - r * 0.66},
                                         {x + r * 0.92, y - r * 0.45}, {x + r, y}, {x, y + r * 0.16}};
                                     smoothClosed(cr, p);
                                 }});
        }
        break;
    case Shape::Drips: {
        q.lines.push_back({sampled(120, [&](double t) {
                               return Pt{X0 + L * t, CY - 30 + 8 * std::sin(t * 2 * kPi * 1.5)};
                           }), W + 2});
        const double lens[5] = {40, 62, 34, 70, 48};
        for (int i = 0; i < 5; ++i) {
            const double t = (i + 0.5) / 5 + rng.range(-0.04, 0.04);
            const double x = X0 + L * t, y = CY - 30 + 8 * std::sin(t * 2 * kPi * 1.5);
            const double len = lens[i];
            q.lines.push_back({{{x, y}, {x, y + len * 0.6}, {x + 1, y + len}}, W * 0.62});
            // The drop at the end: a line so short that its round caps make a ball.
            q.lines.push_back({{{x + 1, y + len}, {x + 1, y + len + 0.5}}, W});
        }
        break;
    }
    case Shape::Hearts:
        for (int i = 0; i < 3; ++i) {
            std::vector<Pt> p = heartOutline(X0 + L * (i + 0.5) / 3, CY + 4, i == 1 ? 100 : 88);
            q.lines.push_back({p, W - 8, true});
        }
        break;
    case Shape::Lattice:
        for (int k = 0; k < 2; ++k) {
            std::vector<Pt> p;
            const int n = 6;
            for (int i = 0; i <= n; ++i)
                p.push_back({X0 + L * i / n, CY + ((i + k) % 2 ? 38 : -38)});
            q.lines.push_back({p, W - 8});
        }
        q.lines.push_back({{{X0 - 4, CY}, {X1 + 4, CY}}, W - 10});
        break;
    case Shape::Puddle: {
        // A melted pool with wavy edges and drops along the bottom.
        std::vector<Pt> p;
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            const double ca = std::cos(a), sa = std::sin(a);
            double rx = L / 2 + 2, ry = 40;
            if (sa > 0.2) ry += 16 * std::fabs(std::sin(a * 5.0)) ;
            const double k = 1 + rng.range(-0.03, 0.03);
            p.push_back({SW / 2.0 + ca * rx * k * (1 - 0.06 * std::fabs(sa)), CY - 6 + sa * ry * k});
        }
        q.dollops.push_back({{SW / 2.0, CY - 6}, 60, [p](cairo_t* cr) { smoothClosed(cr, p); }});
        break;
    }
    case Shape::Slashes:
        for (int i = 0; i < 7; ++i) {
            const double x = X0 + 18 + (L - 36) * i / 6.0;
            const double h = i % 2 ? 30 : 40;
            q.lines.push_back({{{x - 16, CY + h}, {x, CY}, {x + 16, CY - h}}, W - 2});
        }
        break;
    }
    return q;
}

void linePath(cairo_t* cr, const Line& l) {
    if (l.closed) {
        smoothClosed(cr, l.pts);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l.pts[0].x, l.pts[0].y);
    if (l.pts.size() == 3) {
        // A short stroke: bend it gently through the middle point.
        smoothOpen(cr, l.pts);
        return;
    }
    for (size_t i = 1; i < l.pts.size(); ++i) cairo_line_to(cr, l.pts[i].x, l.pts[i].y);
}

// Bits in a chunky sauce: relish cubes, seeds, herbs, or (for the magic sauces) sprinkles and
// glitter.
void bit(cairo_t* cr, const SauceStyle& style, double x, double y, double size, Rng& rng) {
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(0, kPi));
    if (style.glitter) {
        star(cr, 0, 0, size * 0.75, size * 0.32, 4, 0);
        fill(cr, col::white, 0.95);
        return;
    }
    if (style.second == 0) {
        // Rainbow sprinkles.
        const uint32_t cs[5] = {0xFF4B6B, 0xFFE14D, 0x3CC35B, 0x2E9BF0, 0xFFFFFF};
        roundedRect(cr, -size * 0.6, -size * 0.2, size * 1.2, size * 0.4, size * 0.2);
        fill(cr, Color::hex(cs[rng.integer(0, 4)]));
        return;
    }
    const Color c = Color::hex(style.second);
    if (rng.uniform() < 0.5) {
        roundedRect(cr, -size * 0.4, -size * 0.35, size * 0.8, size * 0.7, size * 0.2);
    } else {
        ellipse(cr, 0, 0, size * 0.45, size * 0.28);
    }
    fill(cr, c);
}

void drawSauce(cairo_t* cr, int i) {
    const Shape shape = static_cast<Shape>(i % 11);
    const Finish finish = static_cast<Finish>(i / 11);
    const SauceStyle& style = kSauces[i];
    Rng rng(seedOf("sauce") + i);
    const Squeeze q = squeeze(shape, rng);
    const Color c = Color::hex(style.sauce), c2 = Color::hex(style.second);
    const double wide = finish == Finish::Chunky ? 1.12 : 1.0;
    const Shade gloss = Shade().dark(0.22).gloss(0.7);

    // A faint shadow of the sauce on what lies beneath, so it sits on the hot dog.
    {
        Saved s(cr);
        cairo_translate(cr, 3, 6);
        for (const Line& l : q.lines) {
            linePath(cr, l);
            stroke(cr, Color(0.2, 0.08, 0.05), l.width * wide + 2 * OL(), 0.18);
        }
        for (const Dollop& d : q.dollops) {
            d.path(cr);
            fill(cr, Color(0.2, 0.08, 0.05), 0.18);
        }
    }
    // All outlines first, then all sauce on top, so crossing lines merge like real sauce.
    for (const Line& l : q.lines) {
        linePath(cr, l);
        stroke(cr, c.ink(), l.width * wide + 2 * OL());
    }
    for (const Line& l : q.lines) {
        linePath(cr, l);
        inkedStroke(cr, c, l.width * wide, Shade(gloss).noOutline());
    }
    for (const Dollop& d : q.dollops) {
        d.path(cr);
        paint(cr, c, Shade(gloss).hl(0.32, 0.28, 0.38));
    }

    if (finish == Finish::Striped) {
        for (const Line& l : q.lines) {
            linePath(cr, l);
            inkedStroke(cr, c2, l.width * 0.36, Shade().flat().noOutline().gloss(0.5));
        }
        for (const Dollop& d : q.dollops) {
            Saved s(cr);
            cairo_translate(cr, d.c.x, d.c.y);
            cairo_scale(cr, 0.5, 0.5);
            cairo_translate(cr, -d.c.x, -d.c.y);
            d.path(cr);
            fill(cr, c2);
        }
    } else if (finish == Finish::Chunky) {
        for (const Line& l : q.lines) {
            double acc = 0;
            for (size_t k = 1; k < l.pts.size(); ++k) {
                const Pt& a = l.pts[k - 1];
                const Pt& b = l.pts[k];
                acc += std::hypot(b.x - a.x, b.y - a.y);
                if (acc < 17) continue;
                acc = 0;
                const double off = l.width * wide * 0.22;
                bit(cr, style, b.x + rng.range(-off, off), b.y + rng.range(-off, off), l.width * 0.32, rng);
            }
        }
        for (const Dollop& d : q.dollops) {
            const int n = static_cast<int>(d.r * d.r / 90) + 2;
            Saved s(cr);
            d.path(cr);
            cairo_clip(cr);
            for (int k = 0; k < n; ++k) {
                const double a = rng.range(0, 2 * kPi), rr = std::sqrt(rng.uniform()) * d.r * 0.85;
                const double sx = shape == Shape::Puddle ? 2.7 : 1.0;
                bit(cr, style, d.c.x + std::cos(a) * rr * sx, d.c.y + std::sin(a) * rr * 0.7, 9, rng);
            }
        }
    }
    // A few wet shines.
    for (const Dollop& d : q.dollops) sparkle(cr, d.c.x - d.r * 0.35, d.c.y - d.r * 0.35, d.r * 0.16, 0.9);
}

// A sauce's icon: its squeeze seen close up through a badge, three or so zigzags, a dot or two,
// one heart, big and bold, instead of the whole thin line. The badge's outline tells the
// finish (a disc for the plain sauces, a rounded square for the striped ones, a splat for the
// chunky ones), so no two icons share both shape and outline, whatever their colours.
constexpr int kIconBox = 150;

void badgePath(cairo_t* cr, Finish finish) {
    const double c = kIconBox / 2.0;
    switch (finish) {
    case Finish::Plain:
        circle(cr, c, c, 70);
        break;
    case Finish::Striped:
        roundedRect(cr, 8, 8, kIconBox - 16, kIconBox - 16, 30);
        break;
    case Finish::Chunky: {
        std::vector<Pt> p;
        for (int k = 0; k < 16; ++k) {
            const double a = 2 * kPi * k / 16, r = k % 2 ? 62 : 72;
            p.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        smoothClosed(cr, p);
        break;
    }
    }
}

void drawSauceIcon(cairo_t* cr, int i) {
    const Finish finish = static_cast<Finish>(i / 11);
    const Color c = Color::hex(kSauces[i].sauce);
    // A pale ground of the sauce's own colour; a pale sauce (mayonnaise, cheese) gets a blue one,
    // so that it still stands out.
    const double light = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const Color ground = light > 0.78 ? Color::hex(0x7FC4EE) : c.lighter(0.78);
    badgePath(cr, finish);
    paint(cr, ground, Shade().dark(0.18).gloss(0.25).noOutline());
    {
        Saved s(cr);
        badgePath(cr, finish);
        cairo_clip(cr);
        // The middle of the squeeze, enlarged.
        const double k = 1.0;
        cairo_translate(cr, kIconBox / 2.0, kIconBox / 2.0);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -SW / 2.0, -CY);
        OutlineScope ol(OL() / k);
        drawSauce(cr, i);
    }
    badgePath(cr, finish);
    stroke(cr, c.ink(), 2 * OL());
}

}  // namespace

ItemArt sauceArt(int i) {
    return {SW, SH, [i](cairo_t* cr) { drawSauce(cr, i); }};
}

ItemArt sauceIconArt(int i) {
    return {kIconBox, kIconBox, [i](cairo_t* cr) { drawSauceIcon(cr, i); }};
}

void addSauce(Registry& r) { addCategoryPictures(r, Category::Sauce); }

}  // namespace assetgen
