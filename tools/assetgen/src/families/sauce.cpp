// The thirty-three sauces: squiggles across the hot dog. Eleven line patterns times eleven
// colours, chosen so that neighbours in the grid (one apart or one row of four apart) differ in
// both pattern and colour.
#include "Families.h"

#include <cmath>

namespace assetgen {

namespace {

struct SauceColor { uint32_t c; };
const uint32_t kSauces[11] = {
    0xE8282B,  // ketchup
    0xF7C600,  // mustard
    0xFFFBEF,  // mayo
    0x7A3E1E,  // barbecue
    0x5DBB3A,  // relish green
    0xFF7BAC,  // pink
    0xFF5A1A,  // hot sauce
    0xFFE38A,  // honey mustard
    0x5A2A1A,  // chocolate
    0xFF9A1A,  // cheese sauce
    0x8E5BE0,  // purple fun sauce
};

constexpr int SW = 400, SH = 130;

void linePath(cairo_t* cr, int pattern, double amp, Rng& rng) {
    const double x0 = 30, x1 = SW - 30, cy = SH / 2.0;
    switch (pattern) {
    case 0: {  // zigzag
        cairo_move_to(cr, x0, cy - amp);
        for (int i = 1; i <= 9; ++i) cairo_line_to(cr, x0 + (x1 - x0) * i / 9, cy + (i % 2 ? amp : -amp));
        break;
    }
    case 1: {  // smooth wave
        std::vector<Pt> pts;
        for (int i = 0; i <= 24; ++i) pts.push_back({x0 + (x1 - x0) * i / 24, cy + amp * std::sin(i * kPi / 4)});
        smoothOpen(cr, pts);
        break;
    }
    case 2: {  // loops
        std::vector<Pt> pts;
        for (int i = 0; i <= 120; ++i) {
            const double t = i / 120.0 * 6 * 2 * kPi;
            pts.push_back({x0 + (x1 - x0) * i / 120.0 - 22 * std::sin(t), cy + amp * std::cos(t)});
        }
        smoothOpen(cr, pts);
        break;
    }
    case 3: {  // two wavy lines
        for (int k = 0; k < 2; ++k) {
            std::vector<Pt> pts;
            for (int i = 0; i <= 20; ++i)
                pts.push_back({x0 + (x1 - x0) * i / 20, cy + (k ? 18 : -18) + amp * 0.5 * std::sin(i * kPi / 3 + k * kPi)});
            smoothOpen(cr, pts);
        }
        break;
    }
    case 4: break;  // dots: painted separately
    case 5: {  // crosshatch drizzle
        for (int i = 0; i < 6; ++i) {
            const double x = x0 + 34 + (x1 - x0 - 68) * i / 5.0;
            cairo_move_to(cr, x - 26, cy - amp);
            cairo_line_to(cr, x + 26, cy + amp);
            cairo_move_to(cr, x + 26, cy - amp);
            cairo_line_to(cr, x - 26, cy + amp);
        }
        break;
    }
    case 6: {  // three straight stripes
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x0 + 10, cy + k * amp * 0.7);
            cairo_line_to(cr, x1 - 10, cy + k * amp * 0.7);
        }
        break;
    }
    case 7: break;  // hearts: painted separately
    case 8: break;  // dollops: painted separately
    case 9: {  // three swirls in a row
        for (int k = 0; k < 3; ++k) {
            const double sx = x0 + 55 + k * (x1 - x0 - 110) / 2;
            for (int i = 0; i <= 70; ++i) {
                const double t = i / 70.0 * 3.2 * kPi, r = 4 + 40 * i / 70.0;
                const double px = sx + std::cos(t) * r * 1.1, py = cy + std::sin(t) * r;
                if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
            }
        }
        break;
    }
    case 10: {  // scribble
        std::vector<Pt> pts;
        for (int i = 0; i <= 26; ++i) pts.push_back({x0 + (x1 - x0) * i / 26 + rng.range(-10, 10), cy + rng.range(-amp, amp)});
        smoothOpen(cr, pts);
        break;
    }
    }
}

void drawSauce(cairo_t* cr, int i) {
    const int pattern = i % 11;
    const int colour = (i + (i / 11) * 4) % 11;
    const Color c = Color::hex(kSauces[colour]);
    Rng rng(seedOf("sauce") + i);
    const double width = (pattern == 6 || pattern == 5) ? 14 : (pattern == 2 || pattern == 9) ? 13 : 20;
    const double amp = 36;
    Shade sh;
    sh.highlight = 0.7;
    sh.shadow = 0.2;
    if (pattern == 4) {  // a row of round drops
        for (int k = 0; k < 8; ++k) {
            circle(cr, 42 + k * 45, SH / 2.0 + (k % 2 ? 18 : -18), 20);
            paint(cr, c, Shade().gloss(0.6));
        }
        return;
    }
    if (pattern == 7) {  // little hearts of sauce
        for (int k = 0; k < 5; ++k) {
            heart(cr, 52 + k * 74, SH / 2.0 + (k % 2 ? 12 : -12), 66);
            paint(cr, c, Shade().gloss(0.6));
        }
        return;
    }
    if (pattern == 8) {  // three big dollops
        for (int k = 0; k < 3; ++k) {
            const double x = 80 + k * 120, y = SH / 2.0;
            blob(cr, x, y, 46, 36, 9, 0.18, rng);
            paint(cr, c, Shade().gloss(0.6));
            circle(cr, x + 2, y - 6, 14);
            fill(cr, c.lighter(0.2));
        }
        return;
    }
    linePath(cr, pattern, amp, rng);
    inkedStroke(cr, c, width, sh);
}

}  // namespace

ItemArt sauceArt(int i) {
    return {SW, SH, [i](cairo_t* cr) { drawSauce(cr, i); }};
}

void addSauce(Registry& r) { addCategoryPictures(r, Category::Sauce); }

}  // namespace assetgen
