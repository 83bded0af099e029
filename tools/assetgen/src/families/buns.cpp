// The twenty-two buns that lie under the hot dog: the back half shows above the sausage, the
// front lip below it. They differ in length, plumpness, end shape, crust colour and topping.
#include "Families.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int BW = 470, BH = 190;

enum class Top { None, Sesame, Poppy, Salt, Oats, Scored, GrillMarks, Cheese, Sprinkles, Herbs, Seeds };

struct BunStyle {
    uint32_t crust, crumb;
    double length, height;   // of the whole bun
    double round;            // end roundness (0.3 pointy-ish .. 1 round)
    Top top;
};

const BunStyle kBuns[22] = {
    {0xE9A449, 0xFFF0C8, 450, 170, 1.0, Top::None},        // 0: the classic soft bun
    {0xB5651D, 0xFFE9BC, 440, 176, 0.9, Top::Sesame},      // 1: sesame
    {0x6A2E10, 0xE8C49A, 400, 160, 0.45, Top::Salt},       // 2: dark pretzel roll, tapered, criss-cross cuts and big salt
    {0xF2C15A, 0xFFF6D8, 360, 186, 1.0, Top::None},        // 3: round glossy brioche
    {0xD7B48A, 0xF4E6CC, 420, 168, 0.8, Top::Oats},        // 4: wholegrain with oats
    {0xFF9CC2, 0xFFF0F6, 440, 172, 1.0, Top::Sprinkles},   // 5: pink party bun
    {0xE2B56A, 0xFFF3D6, 466, 150, 0.45, Top::Scored},     // 6: long baguette
    {0x8FCB5A, 0xF2FFE0, 436, 170, 0.9, Top::Herbs},       // 7: green spinach bun
    {0x3A3436, 0xF0E6E0, 440, 170, 0.9, Top::Sesame},      // 8: charcoal bun
    {0xF3E2C0, 0xFFF8E8, 444, 176, 0.95, Top::GrillMarks}, // 9: toasted white bun
    {0xFFD600, 0xFFF0C8, 440, 178, 0.9, Top::Cheese},      // 10: cheesy crust
    {0x6D3B1F, 0xF6E2C0, 400, 186, 1.0, Top::Poppy},       // 11: short fat chocolate poppy-seed bun
    {0x7EC8F0, 0xF0FAFF, 440, 172, 1.0, Top::Sprinkles},   // 12: blue fun bun
    {0xBCAAA4, 0xFFF6EE, 460, 158, 0.6, Top::Seeds},       // 13: grey rye multigrain, long
    {0xFFF3DC, 0xFFFBEF, 466, 150, 0.5, Top::None},        // 14: long pale milk roll
    {0xF7F0E6, 0xFFFFFF, 400, 184, 0.85, Top::Sesame},     // 15: white sesame, short
    {0xD84343, 0xFFF0F0, 440, 176, 1.0, Top::Scored},      // 16: red split-top
    {0xA7D96A, 0xFAFFE8, 410, 184, 1.0, Top::Poppy},       // 17: short green poppy
    {0x9B6BD9, 0xF6EEFF, 440, 172, 1.0, Top::Sprinkles},   // 18: purple party bun
    {0x4DB6AC, 0xF0FFFC, 446, 166, 0.75, Top::Oats},       // 19: mint bun with oats
    {0x66BB6A, 0xF0FFE8, 466, 146, 0.4, Top::GrillMarks},  // 20: long grilled spinach sub roll
    {0xFF7043, 0xFFEDE0, 390, 186, 0.95, Top::Herbs},      // 21: round tomato bun with herbs
};

// One half of a bun. Round buns are capsules; below 0.5 the ends taper like a baguette's
// (a superellipse, pointier the lower `round` is).
void bunHalf(cairo_t* cr, double x0, double y0, double w, double h, double round) {
    if (round >= 0.5) {
        roundedRect(cr, x0, y0, w, h, h / 2 * round);
        return;
    }
    const double cx = x0 + w / 2, cy = y0 + h / 2, n = 2.2 + 2 * round;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 120; ++i) {
        const double t = 2 * kPi * i / 120, c = std::cos(t), sn = std::sin(t);
        const double x = cx + w / 2 * std::copysign(std::pow(std::fabs(c), 2 / n), c);
        const double y = cy + h / 2 * std::copysign(std::pow(std::fabs(sn), 2 / n), sn);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

void drawBun(cairo_t* cr, int i) {
    const BunStyle& b = kBuns[i];
    Rng rng(seedOf("bun") + i);
    const Color crust = Color::hex(b.crust), crumb = Color::hex(b.crumb);
    const double x0 = (BW - b.length) / 2, top = (BH - b.height) / 2;
    dropShadow(cr, BW / 2.0, top + b.height - 6, b.length * 0.48, 16, 0.22);

    // Back half: a dome whose top shows above the sausage.
    bunHalf(cr, x0 + 6, top, b.length - 12, b.height * 0.62, b.round);
    cairo_path_t* back = cairo_copy_path(cr);
    paint(cr, crust, Shade().dark(0.28).gloss(0.45).hl(0.35, 0.15, 0.35));
    // The soft inside, seen in the split.
    bunHalf(cr, x0 + 22, top + b.height * 0.28, b.length - 44, b.height * 0.42, b.round);
    paint(cr, crumb, Shade().dark(0.15).gloss(0).line(0.6));
    // Front half: the lip in front of the sausage.
    bunHalf(cr, x0, top + b.height * 0.46, b.length, b.height * 0.54, b.round);
    cairo_path_t* front = cairo_copy_path(cr);
    paint(cr, crust.lighter(0.06), Shade().dark(0.35).gloss(0.35).hl(0.4, 0.25, 0.3));

    // Toppings on the crust.
    auto onCrust = [&](cairo_path_t* half, double yFrom, double yTo, auto&& fn) {
        Saved s(cr);
        cairo_append_path(cr, half);
        cairo_clip(cr);
        fn(yFrom, yTo);
    };
    const double backTop = top + 6, backBottom = top + b.height * 0.26;
    const double frontTop = top + b.height * 0.58, frontBottom = top + b.height - 10;
    for (int half = 0; half < 2; ++half) {
        cairo_path_t* p = half ? front : back;
        const double ya = half ? frontTop : backTop, yb = half ? frontBottom : backBottom;
        onCrust(p, ya, yb, [&](double y0, double y1) {
            const double xa = x0 + 30, xb = x0 + b.length - 30;
            switch (b.top) {
            case Top::None: break;
            case Top::Sesame: case Top::Seeds:
                for (int k = 0; k < 26; ++k) {
                    Saved t(cr);
                    cairo_translate(cr, rng.range(xa, xb), rng.range(y0, y1));
                    cairo_rotate(cr, rng.range(-0.8, 0.8));
                    ellipse(cr, 0, 0, 6, 3.2);
                    paint(cr, b.top == Top::Seeds ? Color::hex(0x8A6A3A) : Color::hex(0xFFF4D6), Shade().flat().line(0.35));
                }
                break;
            case Top::Poppy:
                for (int k = 0; k < 70; ++k) {
                    circle(cr, rng.range(xa, xb), rng.range(y0, y1), 2.2);
                    fill(cr, Color::hex(0x2A2A3A));
                }
                break;
            case Top::Salt:
                // A pretzel roll's criss-cross cuts, pale where the crumb shows, and coarse salt.
                for (int k = 0; k < 6; ++k) {
                    const double x = xa + (xb - xa) * (k + 0.5) / 6;
                    cairo_move_to(cr, x - 22, y0 + 2);
                    cairo_line_to(cr, x + 22, y1);
                    cairo_move_to(cr, x + 22, y0 + 2);
                    cairo_line_to(cr, x - 22, y1);
                }
                stroke(cr, crumb.darker(0.1), 5, 0.9);
                for (int k = 0; k < 12; ++k) {
                    Saved t(cr);
                    cairo_translate(cr, rng.range(xa, xb), rng.range(y0, y1));
                    cairo_rotate(cr, rng.range(0, kPi));
                    roundedRect(cr, -6, -6, 12, 12, 2.5);
                    paint(cr, col::white, Shade().flat().line(0.3));
                }
                break;
            case Top::Oats:
                for (int k = 0; k < 20; ++k) {
                    Saved t(cr);
                    cairo_translate(cr, rng.range(xa, xb), rng.range(y0, y1));
                    cairo_rotate(cr, rng.range(0, kPi));
                    ellipse(cr, 0, 0, 9, 5);
                    paint(cr, Color::hex(0xE8D2A0), Shade().flat().line(0.35));
                }
                break;
            case Top::Scored:
                for (int k = 0; k < 5; ++k) {
                    const double x = xa + (xb - xa) * (k + 0.5) / 5;
                    cairo_move_to(cr, x - 18, y0 + 4);
                    cairo_line_to(cr, x + 18, y1);
                }
                stroke(cr, crust.darker(0.35), 6, 0.8);
                break;
            case Top::GrillMarks:
                for (int k = 0; k < 6; ++k) {
                    const double x = xa + (xb - xa) * (k + 0.5) / 6;
                    cairo_move_to(cr, x - 14, y0);
                    cairo_line_to(cr, x + 14, y1 + 10);
                }
                stroke(cr, Color::hex(0x5A2E12), 8, 0.7);
                break;
            case Top::Cheese:
                for (int k = 0; k < 9; ++k) {
                    blob(cr, rng.range(xa, xb), rng.range(y0, y1), 14, 8, 7, 0.3, rng);
                    paint(cr, Color::hex(0xFFC21A), Shade().flat().line(0.4));
                }
                break;
            case Top::Sprinkles: {
                const uint32_t cs[5] = {0xFF4B6B, 0xFFE14D, 0x3CC35B, 0x2E9BF0, 0xFFFFFF};
                for (int k = 0; k < 30; ++k) {
                    Saved t(cr);
                    cairo_translate(cr, rng.range(xa, xb), rng.range(y0, y1));
                    cairo_rotate(cr, rng.range(0, kPi));
                    roundedRect(cr, -7, -2.5, 14, 5, 2.5);
                    fill(cr, Color::hex(cs[k % 5]));
                }
                break;
            }
            case Top::Herbs:
                for (int k = 0; k < 30; ++k) {
                    Saved t(cr);
                    cairo_translate(cr, rng.range(xa, xb), rng.range(y0, y1));
                    cairo_rotate(cr, rng.range(0, kPi));
                    ellipse(cr, 0, 0, 5, 2.5);
                    fill(cr, Color::hex(0x2E6B1E));
                }
                break;
            }
        });
    }
    // Outlines once more on top, so the toppings sit inside the crust.
    cairo_append_path(cr, front);
    stroke(cr, crust.ink(), OL());
    cairo_path_destroy(back);
    cairo_path_destroy(front);
}

ItemArt bunArt(int i) {
    return {BW, BH, [i](cairo_t* cr) { drawBun(cr, i); }};
}

void addBuns(Registry& r) { addCategoryPictures(r, Category::Buns); }

}  // namespace assetgen
