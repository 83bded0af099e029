// The ninety-three side dishes, set beside the plate at the lower left. Thirty-one kinds of side
// (fries, chips, soda, juice, milk, lemonade, salad, corn, cookies, cupcakes, apples,
// watermelon, ice cream, popcorn, onion rings, bananas, oranges, grapes, berries, doughnuts,
// pretzels, veggie sticks, jelly, pizza, bowls of mac and cheese, milkshakes, water, mugs,
// potato snacks, cake and nuggets), each served three ways: in a different container or cut,
// so the shape changes with the variant, not only the colour. Item i is kind i % 31 served
// way i / 31, so grid neighbours are always different kinds.
#include "Decor.h"
#include "Families.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {

namespace {

// This must equal both the number of enumerators in K and the number of rows in kBoxes. It also
// splits the item number into kind and variant, so changing it gives existing item numbers new
// dishes and sizes. With three columns in kBoxes, the valid items are 0 to 92.
constexpr int kKinds = 31;

// The order matters. drawSide casts i % kKinds straight to this enum and uses the same number as
// the row in kBoxes, so the two lists must stay in step. A kind inserted in the middle needs its
// row at the same place and renumbers the kinds after it.
enum class K {
    Fries, Chips, Soda, Juice, Milk, Lemonade, Salad, Corn, Cookie, Cupcake, Apple, Watermelon,
    IceCream, Popcorn, OnionRings, Banana, Orange, Grapes, Berries, Donut, Pretzel, VeggieSticks,
    Jelly, Pizza, Bowl, Milkshake, Water, Mug, Potato, Cake, Nuggets,
};

// A dish's design size, in the units its drawing function uses, with the origin at the top left
// and y growing downwards. It is not the final pixel size, because sideArt may scale the drawing
// down.
struct Box { int w, h; };

// Rows follow K and columns are the variant. The drawing functions mostly use fixed coordinates
// chosen for these sizes, while the table shadow is often placed from b.w and b.h. Changing an
// entry therefore moves the shadow and changes the scaling but leaves the food where it was. Fries
// in the first variant end at y = 290 in a box 300 high, which is where their shadow is put.
const Box kBoxes[kKinds][3] = {
    {{220, 300}, {220, 300}, {280, 220}},   // Fries: box, cone, basket
    {{220, 280}, {300, 200}, {160, 300}},   // Chips: bag, bowl, tube
    {{180, 320}, {180, 300}, {150, 260}},   // Soda: paper cup, glass with ice, can
    {{190, 290}, {200, 280}, {150, 300}},   // Juice: box, pouch, bottle
    {{190, 300}, {150, 300}, {170, 260}},   // Milk: carton, bottle, glass
    {{180, 300}, {250, 300}, {180, 290}},   // Lemonade: glass, jug, jar
    {{300, 220}, {300, 220}, {260, 200}},   // Salad: green, fruit, coleslaw
    {{300, 160}, {150, 300}, {300, 180}},   // Corn: cob, on a stick, grilled on a plate
    {{220, 220}, {220, 200}, {220, 220}},   // Cookie: chocolate chip, sandwich, iced star
    {{200, 250}, {200, 250}, {200, 250}},   // Cupcake: swirl, dome, piped
    {{220, 230}, {220, 230}, {280, 180}},   // Apple: red, green with a bite, slices
    {{280, 220}, {300, 180}, {300, 150}},   // Watermelon: wedge, half-moon, skewer
    {{170, 300}, {170, 320}, {200, 260}},   // Ice cream: one scoop, two scoops, soft serve
    {{220, 290}, {240, 290}, {300, 200}},   // Popcorn: box, bucket, bowl
    {{200, 290}, {280, 200}, {300, 190}},   // Onion rings: tower, basket, plate
    {{300, 170}, {280, 220}, {200, 280}},   // Banana: one, bunch, half peeled
    {{220, 220}, {300, 170}, {260, 200}},   // Orange: whole, wedges, halves
    {{200, 270}, {300, 150}, {300, 200}},   // Grapes: bunch, skewer, plate
    {{240, 240}, {260, 200}, {180, 280}},   // Berries: basket, bowl, parfait
    {{240, 240}, {240, 240}, {220, 280}},   // Doughnut: sprinkles, chocolate, stack
    {{260, 220}, {200, 280}, {280, 200}},   // Pretzel: big, sticks, bites
    {{200, 280}, {260, 280}, {300, 200}},   // Veggie sticks: carrots, celery and dip, tray
    {{260, 220}, {220, 240}, {200, 240}},   // Jelly: jelly, pudding, yoghurt
    {{260, 260}, {260, 260}, {260, 260}},   // Pizza: pepperoni, olives, pineapple
    {{280, 210}, {280, 210}, {280, 210}},   // Bowl: mac and cheese, beans, mash
    {{190, 320}, {230, 300}, {190, 320}},   // Milkshake: strawberry, chocolate mug, float
    {{140, 300}, {150, 300}, {170, 250}},   // Water: bottle, sports bottle, glass
    {{260, 220}, {260, 220}, {260, 220}},   // Mug: cocoa, tea, milk and cookie
    {{300, 200}, {280, 180}, {300, 180}},   // Potato: nachos, tots, wedges
    {{260, 230}, {260, 230}, {260, 270}},   // Cake: strawberry, chocolate, birthday
    {{260, 260}, {300, 200}, {300, 180}},   // Nuggets: box, plate and dip, cheese sticks
};

// Bright 0xRRGGBB colours shared by the sprinkles, the iced doughnut and the fruit bowl. Users
// wrap their index with % 6, so a change in the number of colours must be made there too.
const uint32_t kParty[6] = {0xFF4B6B, 0xFFC83D, 0x3CC35B, 0x2E9BF0, 0xB36BE0, 0xFF8A3D};

Color hex(uint32_t v) { return Color::hex(v); }

// ---- Containers and other shared parts ---------------------------------------------------

// A soft shadow on the table; it stays inside the picture's bottom edge at y + 4.
void ground(cairo_t* cr, double cx, double y, double rx) { dropShadow(cr, cx, y - 4, rx, 8, 0.22); }

// A trapezoid: top width wt at yt, bottom width wb at yb, rounded corners.
void taper(cairo_t* cr, double cx, double yt, double yb, double wt, double wb, double r) {
    // Corners run clockwise from the top left. This lays only the path and paints nothing, so it
    // can be handed to patterned or glass inside a lambda, or painted directly by the caller.
    roundedPolygon(cr, {{cx - wt / 2, yt}, {cx + wt / 2, yt}, {cx + wb / 2, yb}, {cx - wb / 2, yb}}, r);
}

// A bowl whose rim is the line y = rim from cx - w/2 to cx + w/2, `depth` deep.
void bowlPath(cairo_t* cr, double cx, double rim, double w, double depth) {
    // The path is one closed shape: straight along the rim, down the right wall to the bottom
    // centre, then up the left wall.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2, rim);
    cairo_line_to(cr, cx + w / 2, rim);
    // The first control point lies straight below the rim's end, so the wall starts vertical. The
    // second lies level with the bottom, so this curve and the next meet in a smooth base without
    // a corner at cx.
    cairo_curve_to(cr, cx + w / 2, rim + depth * 0.7, cx + w * 0.3, rim + depth, cx, rim + depth);
    cairo_curve_to(cr, cx - w * 0.3, rim + depth, cx - w / 2, rim + depth * 0.7, cx - w / 2, rim);
    cairo_close_path(cr);
}

// Call this after painting the food, because the body and rim are what hide the food's lower part.
// Pattern 1 gives a row of dots, 2 a lighter band, and any other value a plain bowl. The rim
// sticks out 6 beyond each side, so a bowl 270 wide centred at 150 spans x = 9 to 291 and just
// fits a box 300 wide.
void bowl(cairo_t* cr, double cx, double rim, double w, double depth, const Color& c, int pattern = 0) {
    auto path = [&] { bowlPath(cr, cx, rim, w, depth); };
    patterned(cr, path, c, [&] {
        if (pattern == 1) {
            // The dots sit in the middle of nine equal parts of the width. For w = 270 they are 30
            // apart and the first is 15 in from the left. They gather in one path, so the single
            // fill below colours them together.
            for (int k = 0; k < 9; ++k) circle(cr, cx - w / 2 + w * (k + 0.5) / 9, rim + depth * 0.45, 7);
            fill(cr, col::white, 0.9);
        } else if (pattern == 2) {
            // The band is twice as wide as the bowl on purpose: patterned cuts it to the bowl's
            // outline, so it follows the curved walls without any working out of their width at
            // this height.
            cairo_rectangle(cr, cx - w, rim + depth * 0.25, 2 * w, depth * 0.14);
            fill(cr, c.lighter(0.5));
        }
    });
    // The rim comes after the body so that it covers the body's straight top edge. It reaches from
    // 8 above the rim line to 8 below it.
    roundedRect(cr, cx - w / 2 - 6, rim - 8, w + 12, 16, 8);
    paint(cr, c.lighter(0.2), Shade().dark(0.1).gloss(0.4));
}

// A plate seen from the side: a flat ellipse.
void sidePlate(cairo_t* cr, double cx, double cy, double rx, const Color& c = col::white) {
    // The plate's height follows from its width: rx = 140 gives a half height of about 31. Food is
    // painted after the plate, so that it lies on top.
    ellipse(cr, cx, cy, rx, rx * 0.22);
    paint(cr, c, Shade().dark(0.2).gloss(0.3).ink(hex(0x4A4A66)));
    ellipse(cr, cx, cy - 2, rx * 0.72, rx * 0.13);
    stroke(cr, c.darker(0.12), 3);
}

void straw(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& stripe) {
    // The first point is the end the stripes are measured from. Callers pass the lower end first
    // and draw the straw before the container, so that the container or its drink hides that end.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    inkedStroke(cr, col::white, 14, Shade().flat().gloss(0.3).ink(hex(0x4A3A4A)));
    const double len = std::hypot(x1 - x0, y1 - y0);
    // Stripes are 10 long and start every 22 along the straw, beginning 12 from the first point. A
    // straw from (104, 110) to (126, 22) is about 90.7 long and gets stripes at 12, 34, 56 and 78.
    // A straw of length 18 or less gets none, so the divisions by len are never reached with zero.
    for (double t = 12; t < len - 6; t += 22) {
        // The last stripe may start just under 6 before the end and would then overshoot by up to
        // 4, so its far end is held at 1.0.
        const double a = t / len, b = std::min(1.0, (t + 10) / len);
        cairo_move_to(cr, x0 + (x1 - x0) * a, y0 + (y1 - y0) * a);
        cairo_line_to(cr, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, stripe);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

// A clear glass: the liquid inside from y = level down, then the glass over it.
void glass(cairo_t* cr, const std::function<void()>& path, double level, const Color& liquid,
           const std::function<void()>& inside = nullptr) {
    {
        // The clip belongs to this block alone. Restoring it at the closing brace lets the tint,
        // the highlight and above all the outline below be drawn unclipped.
        Saved s(cr);
        path();
        double x0, y0, x1, y1;
        // The extents are taken before cairo_clip, which uses up the path. They give the liquid's
        // width and its bottom, so the liquid is just a rectangle over the bounding box, and the
        // clip shapes it to the walls.
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        cairo_clip(cr);
        cairo_rectangle(cr, x0, level, x1 - x0, y1 - level);
        paint(cr, liquid, Shade().noOutline().dark(0.3).gloss(0.2));
        // A lighter strip 6 high marks the surface of the liquid.
        cairo_rectangle(cr, x0, level, x1 - x0, 6);
        fill(cr, liquid.lighter(0.3));
        // The contents are drawn in picture coordinates and still under the clip, so ice or fruit
        // may overlap the wall and is cut off there. The test is needed because calling an empty
        // std::function throws.
        if (inside) inside();
    }
    // The path is laid again for this pale tint, which goes over the liquid and its contents so
    // that they look as if they are behind the glass.
    path();
    fill(cr, hex(0xDDF2FF), 0.28);
    {
        Saved s(cr);
        path();
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        // cairo_fill_extents leaves the path in place. Without clearing it, the fill for the
        // highlight would also whiten the whole glass.
        cairo_new_path(cr);
        // The highlight is placed by share of the bounding box: it starts 14% in from the left, is
        // 10% wide and is 70% of the height.
        roundedRect(cr, x0 + (x1 - x0) * 0.14, y0 + 14, (x1 - x0) * 0.1, (y1 - y0) * 0.7, 6);
        fill(cr, col::white, 0.5);
    }
    // The outline goes last and outside the clip. Drawn earlier it would lie under the liquid and
    // tint, and under the clip its outer half would be lost.
    path();
    stroke(cr, hex(0x4A6A8A), OL());
}

// The centre is (x, y), s is the side and a the turn in radians. Cubes passed to glass near the
// liquid's level poke out above it, because they are drawn after the liquid.
void iceCube(cairo_t* cr, double x, double y, double s, double a) {
    Saved t(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.22);
    paint(cr, hex(0xEAF8FF), Shade().dark(0.1).gloss(0.6).line(0.6).ink(hex(0x6A8AAA)));
}

// One peel colour drives the whole slice: rind and spokes use it directly and the flesh is a much
// lighter tint of it. That is how the callers also get orange and green citrus slices from this
// function.
void lemonSlice(cairo_t* cr, double x, double y, double r, const Color& peel = hex(0xFFD23F)) {
    circle(cr, x, y, r);
    paint(cr, peel, Shade().flat());
    circle(cr, x, y, r * 0.82);
    fill(cr, peel.lighter(0.55));
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * kPi * k / 8;
        cairo_move_to(cr, x, y);
        // The eight spokes are 45 degrees apart and stop at 0.8 of the radius, just inside the
        // flesh, which ends at 0.82.
        cairo_line_to(cr, x + std::cos(a) * r * 0.8, y + std::sin(a) * r * 0.8);
    }
    stroke(cr, peel, 3);
}

// Fries standing in a container: sticks of different heights, fanned out a little.
void friesBunch(cairo_t* cr, double cx, double yBase, double width, double height, Rng& rng, bool crinkle) {
    const int n = 9;
    for (int k = 0; k < n; ++k) {
        const double t = (k + 0.5) / n, x = cx - width / 2 + width * t;
        // The sine makes the middle sticks tallest. With height 130, the middle stick is 130 and
        // the outermost about 100, before the random change of up to 10 either way.
        const double hgt = height * (0.72 + 0.28 * std::sin(kPi * t)) + rng.range(-10, 10);
        Saved s(cr);
        cairo_translate(cr, x, yBase);
        // The turn is about the stick's foot. It grows from about -0.22 radians at the left to
        // 0.22 at the right, and a positive angle leans a standing stick to the right, so the
        // bunch opens outwards. The small random part breaks the regularity.
        cairo_rotate(cr, (t - 0.5) * 0.5 + rng.range(-0.06, 0.06));
        if (crinkle) {
            std::vector<Pt> p;
            // The points climb the left edge and come back down the right one, so they form one
            // outline. Odd points are drawn in by 3 on both sides at the same height, which makes
            // the width alternate between 18 and 12.
            for (int j = 0; j <= 12; ++j) p.push_back({-9 + (j % 2) * 3.0, -hgt * j / 12});
            for (int j = 12; j >= 0; --j) p.push_back({9 - (j % 2) * 3.0, -hgt * j / 12});
            roundedPolygon(cr, p, 2);
        } else {
            // A straight stick runs 10 below its foot, so its tilted lower end stays out of sight
            // behind the container.
            roundedRect(cr, -9, -hgt, 18, hgt + 10, 5);
        }
        paint(cr, hex(0xFFCF45), Shade().dark(0.25).gloss(0.4).ink(hex(0x7A4A10)));
        roundedRect(cr, -5, -hgt + 3, 10, 8, 4);
        fill(cr, hex(0xE8A12A), 0.6);
    }
}

void popcornKernel(cairo_t* cr, double x, double y, double s, Rng& rng) {
    // This lambda draws random numbers each time it runs, so two runs give two different kernels
    // unless the generator is put back in between.
    auto path = [&] {
        for (int k = 0; k < 4; ++k) {
            const double a = rng.range(0, 2 * kPi);
            circle(cr, x + std::cos(a) * s * 0.35, y + std::sin(a) * s * 0.3, s * rng.range(0.32, 0.45));
        }
    };
    // The generator's state is kept and restored so that the outline pass and the fill pass lay
    // the same four circles. Without it the outline would belong to another shape. Because of the
    // restore, the two passes together use up the numbers of one.
    Rng keep = rng;
    path();
    // The outline is stroked before the fill. The fill then covers the inner half of the stroke
    // and the lines where the circles overlap, which leaves one outline around the whole kernel.
    // The stroke is doubled in width to make up for the hidden half.
    stroke(cr, hex(0x7A5A2A), 2 * OL() * 0.7);
    rng = keep;
    path();
    paint(cr, hex(0xFFF7E0), Shade().noOutline().dark(0.15).gloss(0.3));
    circle(cr, x + s * 0.05, y + s * 0.1, s * 0.12);
    fill(cr, hex(0xFFCF45), 0.8);
}

void popcornPile(cairo_t* cr, double cx, double yBase, double w, double h, Rng& rng) {
    for (int k = 0; k < 26; ++k) {
        const double t = rng.uniform() * 2 - 1, x = cx + t * w / 2;
        // The allowed height falls off with the square of the distance from the middle, which
        // heaps the pile. With h = 80, kernels reach up to 80 above the base in the middle but
        // only 24 at the sides.
        const double y = yBase - rng.uniform() * h * (1 - t * t * 0.7);
        popcornKernel(cr, x, y, rng.range(24, 32), rng);
    }
}

// The chip is centred on (x, y), s is about half its width and a is its turn in radians.
void chip(cairo_t* cr, double x, double y, double s, double a, const Color& c = hex(0xF6C24A)) {
    Saved t(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    std::vector<Pt> p;
    for (int k = 0; k < 18; ++k) {
        const double b = 2 * kPi * k / 18;
        // The x radius swings by 6% in three waves and the y radius is 0.72 of s, so the outline
        // is a slightly uneven oval and not a plain ellipse.
        p.push_back({std::cos(b) * s * (1 + 0.06 * std::sin(b * 3)), std::sin(b) * s * 0.72});
    }
    smoothClosed(cr, p);
    paint(cr, c, Shade().dark(0.25).gloss(0.5).line(0.8).ink(hex(0x7A4A10)));
    cairo_move_to(cr, -s * 0.5, -s * 0.15);
    cairo_curve_to(cr, -s * 0.2, -s * 0.3, s * 0.2, 0, s * 0.5, -s * 0.15);
    stroke(cr, c.darker(0.15), 2.5);
}

void onionRing(cairo_t* cr, double x, double y, double rx, double ry, Rng& rng) {
    Saved s(cr);
    // With the even-odd rule, the inner ellipse in the same path becomes a hole, whichever way the
    // two shapes are traced. What was painted before stays visible through it. Saved puts the fill
    // rule back when the ring is done.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_translate(cr, x, y);
    blob(cr, 0, 0, rx, ry, 16, 0.05, rng);
    ellipse(cr, 0, 0, rx * 0.55, ry * 0.5);
    paint(cr, hex(0xE3A547), Shade().dark(0.3).gloss(0.4).ink(hex(0x6A3A10)));
    for (int k = 0; k < 8; ++k) {
        // Crumbs stay between 0.65 and 0.9 of the radii. The hole ends at 0.55 across and 0.5
        // down, so their centres fall on the batter and not in the opening.
        const double a = rng.range(0, 2 * kPi), d = rng.range(0.65, 0.9);
        circle(cr, std::cos(a) * rx * d, std::sin(a) * ry * d, 2.5);
        fill(cr, hex(0xC07A22));
    }
}

// The outline, its turn and the crumbs come from the generator, so nuggets drawn in a row with the
// same generator differ from each other.
void nugget(cairo_t* cr, double x, double y, double s, Rng& rng) {
    blob(cr, x, y, s, s * 0.72, 9, 0.14, rng, rng.range(0, kPi));
    paint(cr, hex(0xE2A04A), Shade().dark(0.3).gloss(0.45).ink(hex(0x6A3A10)));
    for (int k = 0; k < 6; ++k) {
        circle(cr, x + rng.range(-0.6, 0.6) * s, y + rng.range(-0.4, 0.4) * s, 2.5);
        fill(cr, hex(0xB8762A));
    }
}

// The point (cx, cy) is the middle of the sauce's surface, not of the cup. The white cup sits
// lower and reaches 0.8 r below cy, so a cup with r = 30 ends 24 below the given y.
void dipCup(cairo_t* cr, double cx, double cy, double r, const Color& sauce) {
    ellipse(cr, cx, cy + r * 0.25, r, r * 0.55);
    paint(cr, col::white, Shade().dark(0.2).gloss(0.2).ink(hex(0x4A4A66)));
    ellipse(cr, cx, cy, r * 0.82, r * 0.3);
    paint(cr, sauce, Shade().flat().gloss(0.6).line(0.6));
}

void strawberry(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The outline starts at the tip, 0.55 s below the centre, and goes round by the top, 0.4 s
    // above it. The leaves are added last and reach about 0.7 s above the centre, so leave room
    // for them when placing one near the picture's top.
    cairo_move_to(cr, cx, cy + s * 0.55);
    cairo_curve_to(cr, cx - s * 0.6, cy + s * 0.2, cx - s * 0.6, cy - s * 0.45, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 0.45, cx + s * 0.6, cy + s * 0.2, cx, cy + s * 0.55);
    cairo_close_path(cr);
    paint(cr, hex(0xE8283C), Shade().dark(0.3).gloss(0.6));
    for (int k = 0; k < 6; ++k) {
        // Seeds form two rows of three: k % 3 gives the column, shifted to -1, 0 or 1, and k / 3
        // gives the row.
        ellipse(cr, cx + ((k % 3) - 1) * s * 0.22, cy - s * 0.1 + (k / 3) * s * 0.26, s * 0.03, s * 0.045);
        fill(cr, hex(0xFFE48A));
    }
    star(cr, cx, cy - s * 0.42, s * 0.28, s * 0.12, 5);
    paint(cr, hex(0x4CB13A), Shade().flat().line(0.6));
}

// The little star in the darker colour, half a radius above the centre, is what tells a berry from
// a plain ball or a grape.
void berry(cairo_t* cr, double x, double y, double r, const Color& c) {
    circle(cr, x, y, r);
    paint(cr, c, Shade().dark(0.3).gloss(0.6).line(0.7));
    star(cr, x, y - r * 0.5, r * 0.3, r * 0.12, 5, 0);
    fill(cr, c.darker(0.4));
}

void grape(cairo_t* cr, double x, double y, double r, const Color& c) {
    ellipse(cr, x, y, r, r * 1.1);
    paint(cr, c, Shade().dark(0.3).gloss(0.7).hl(0.3, 0.25, 0.35).line(0.8));
}

void sprinklesOn(cairo_t* cr, double cx, double cy, double rx, double ry, int n, Rng& rng) {
    for (int k = 0; k < n; ++k) {
        // The square root spreads the sprinkles evenly over the ellipse. A plain uniform distance
        // would crowd them at the middle, since the area grows with the square of the distance.
        // Here half of them are expected beyond 0.71 of the radii. The limits are for the centres,
        // so a sprinkle 12 long can stick out by up to 6.
        const double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uniform());
        Saved s(cr);
        cairo_translate(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d);
        cairo_rotate(cr, rng.range(0, kPi));
        roundedRect(cr, -6, -2, 12, 4, 2);
        fill(cr, hex(kParty[k % 6]));
    }
}

// The stalk is drawn first and starts inside the fruit, so the cherry covers its foot. The stalk
// ends two radii above y: with r = 18 at y = 52 its top is at 16.
void cherryOnTop(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r * 0.6);
    cairo_curve_to(cr, x + 2, y - r * 1.4, x + r * 0.6, y - r * 1.8, x + r, y - r * 2);
    stroke(cr, hex(0x4A7A2A), 4);
    circle(cr, x, y, r);
    paint(cr, hex(0xD8182E), Shade().dark(0.3).gloss(0.8));
}

void whippedCream(cairo_t* cr, double cx, double y, double w) {
    // Four circles make one cloud. It spans about 1.08 w across and reaches 0.55 w above y and
    // 0.24 w below it, so w = 120 at y = 80 has its top at 14.
    auto path = [&] {
        circle(cr, cx - w * 0.3, y, w * 0.24);
        circle(cr, cx + w * 0.3, y, w * 0.24);
        circle(cr, cx, y - w * 0.1, w * 0.3);
        circle(cr, cx, y - w * 0.38, w * 0.17);
    };
    path();
    // As in popcornKernel, a double-width stroke goes under an outline-free fill, so the seams
    // between the circles vanish and only the outer contour shows. The shape has no random part,
    // so the path can simply be run twice.
    stroke(cr, hex(0x6A5A6A), 2 * OL());
    path();
    paint(cr, hex(0xFFFDF6), Shade().noOutline().dark(0.15).gloss(0.3));
}

// ---- The sides ----------------------------------------------------------------------------

void fries(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        friesBunch(cr, 110, 160, 140, 130, rng, false);
        auto front = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 22, 130);
            // The carton's top edge sags from y = 130 at the sides to about 152 in the middle. The
            // fries' feet are at 160, so they stay hidden even at the lowest point of the curve.
            cairo_curve_to(cr, 70, 160, 150, 160, 198, 130);
            cairo_line_to(cr, 172, 290);
            cairo_line_to(cr, 48, 290);
            cairo_close_path(cr);
        };
        patterned(cr, front, hex(0xE8283C), [&] {
            cairo_rectangle(cr, 0, 250, 220, 14);
            fill(cr, hex(0xFFD23F));
        });
        star(cr, 110, 205, 26, 12, 5);
        paint(cr, hex(0xFFD23F), Shade().flat().line(0.7));
    } else if (v == 1) {
        friesBunch(cr, 110, 150, 120, 120, rng, false);
        auto cone = [&] { roundedPolygon(cr, {{20, 128}, {200, 128}, {110, 292}}, 12); };
        patterned(cr, cone, col::white, [&] { stripesClip(cr, 0, 120, 220, 300, 14, 0.0, hex(0x2E9BF0)); },
                  Shade().ink(hex(0x2A3A5A)));
        // The band covers the cone's top edge at y = 128 and the fries where they go in.
        roundedRect(cr, 16, 120, 188, 20, 8);
        paint(cr, hex(0x2E9BF0));
    } else {
        friesBunch(cr, 140, 130, 190, 90, rng, true);
        auto basket = [&] { taper(cr, 140, 112, 210, 250, 196, 14); };
        patterned(cr, basket, col::white, [&] {
            // Squares of 20 are added where column plus row is odd, and the white base shows in
            // the others. The grid covers 280 by 120, more than the basket, and patterned trims
            // the overhang.
            for (int a = 0; a < 14; ++a)
                for (int c = 0; c < 6; ++c)
                    if ((a + c) % 2) cairo_rectangle(cr, a * 20, 100 + c * 20, 20, 20);
            fill(cr, hex(0xE8283C));
        });
    }
}

// The shadow is shared; after it, the bag and tube carry their chips on the front, while the bowl
// is painted over its chips.
void chips(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.4);
    if (v == 0) {
        auto bag = [&] {
            std::vector<Pt> p;
            // The crimped top runs left to right with y alternating between 32 and 22. The second
            // loop runs backwards along the bottom, so the points go round the bag in order. The
            // single points at x = 196 and x = 24 make the sides bulge by 6.
            for (int k = 0; k <= 10; ++k) p.push_back({30 + 16.0 * k, k % 2 ? 22.0 : 32.0});
            p.push_back({196, 140});
            for (int k = 10; k >= 0; --k) p.push_back({30 + 16.0 * k, k % 2 ? 262.0 : 252.0});
            p.push_back({24, 140});
            roundedPolygon(cr, p, 4);
        };
        patterned(cr, bag, hex(0xFFC83D), [&] {
            cairo_rectangle(cr, 0, 60, 220, 40);
            fill(cr, hex(0xE8283C));
        }, Shade().gloss(0.7));
        chip(cr, 110, 170, 52, -0.3);
        chip(cr, 84, 196, 34, 0.5);
    } else if (v == 1) {
        // A turn of 2.4 radians is close to the golden angle, which keeps successive chips from
        // lining up, and the square root spreads them out to 90 from the middle. Sizes and tilts
        // are random, but the positions are fixed.
        for (int k = 0; k < 14; ++k)
            chip(cr, 150 + std::cos(k * 2.4) * 90 * std::sqrt((k + 0.5) / 14.0),
                 84 - std::fabs(std::sin(k * 1.3)) * 36 + k * 1.5, rng.range(26, 34), rng.range(-0.8, 0.8));
        // The bowl follows the chips, so its rim at y = 100 hides the lower part of the heap.
        bowl(cr, 150, 100, 270, 86, hex(0xE8283C), 2);
    } else {
        roundedRect(cr, 26, 62, 108, 228, 18);
        // patterned wants a function that lays the path, so the tube's outline is copied and the
        // lambda appends the copy. The current path is then cleared so that the outline is not
        // already there when patterned starts.
        cairo_path_t* tube = cairo_copy_path(cr);
        cairo_new_path(cr);
        patterned(cr, [&] { cairo_append_path(cr, tube); }, hex(0xE8283C), [&] {
            cairo_rectangle(cr, 0, 120, 160, 84);
            fill(cr, hex(0xFFF4D6));
        });
        // The copy belongs to this function and the lambda above reads it, so it must be freed
        // after patterned has returned, and not before.
        cairo_path_destroy(tube);
        chip(cr, 80, 160, 34, 0.2);
        // The stack is painted from the bottom up at y = 54, 46 and 38, each chip a little lighter
        // than the one below. The metal ellipse that follows covers the front of the lowest chip,
        // so the stack seems to rise out of the tube.
        for (int k = 0; k < 3; ++k) chip(cr, 80, 54 - k * 8, 40, 0, hex(0xF6C24A).lighter(0.05 * k));
        ellipse(cr, 80, 64, 56, 12);
        paint(cr, hex(0xC9D3E0), Shade().dark(0.2).gloss(0.5));
    }
}

// Variant 0 is a striped cup with a lid, 1 a glass with bubbles and ice, and 2 a can. None uses
// the generator, so the soda is the same whatever its seed.
void soda(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 8, b.w * 0.4);
    if (v == 0) {
        // The straw's lower end at y = 110 lies behind the lid's edge, which is drawn later and
        // covers y = 96 to 118.
        straw(cr, 104, 110, 126, 22, hex(0xE8283C));
        auto cup = [&] { taper(cr, 90, 112, 310, 152, 112, 12); };
        patterned(cr, cup, col::white, [&] { stripesClip(cr, 0, 100, 180, 320, 13, 0.12, hex(0xE8283C)); });
        roundedRect(cr, 6, 96, 168, 22, 10);
        paint(cr, col::white, Shade().dark(0.15).gloss(0.4).ink(hex(0x4A4A66)));
        ellipse(cr, 90, 96, 60, 12);
        paint(cr, hex(0xF2F2F6), Shade().flat().line(0.6).ink(hex(0x4A4A66)));
    } else if (v == 1) {
        // The lower end is at y = 120, 20 below the liquid's level of 100. The straw is drawn
        // before the glass, so the liquid covers that end and the straw seems to dip into the
        // drink.
        straw(cr, 110, 120, 136, 24, hex(0x2E9BF0));
        auto g = [&] { taper(cr, 90, 66, 290, 156, 120, 12); };
        glass(cr, g, 100, hex(0x6A3418), [&] {
            for (int k = 0; k < 10; ++k) {
                // Multiplying by 37 and wrapping at 110 scatters the bubbles without random
                // numbers: the first ones are at y = 150, 187, 224 and 151. The wrap keeps them
                // between 150 and 259.
                circle(cr, 40 + k * 11.0, 150 + (k * 37) % 110, 4);
                fill(cr, col::white, 0.45);
            }
            iceCube(cr, 60, 110, 34, 0.3);
            iceCube(cr, 112, 116, 34, -0.2);
            iceCube(cr, 86, 136, 30, 0.6);
        });
    } else {
        auto can = [&] { roundedRect(cr, 22, 30, 106, 220, 20); };
        patterned(cr, can, hex(0x3CC35B), [&] {
            // The lower edge of the wave is the upper edge moved down by 35 and traced backwards,
            // so the ribbon has the same height all along.
            cairo_move_to(cr, 0, 150);
            cairo_curve_to(cr, 50, 110, 100, 190, 150, 140);
            cairo_line_to(cr, 150, 175);
            cairo_curve_to(cr, 100, 225, 50, 145, 0, 185);
            cairo_close_path(cr);
            fill(cr, col::white);
        }, Shade().gloss(0.7));
        ellipse(cr, 75, 34, 50, 11);
        paint(cr, hex(0xD4DCE8), Shade().flat().ink(hex(0x4A5A6A)));
        roundedRect(cr, 62, 24, 28, 12, 6);
        stroke(cr, hex(0x8A9AAA), 4);
        heart(cr, 75, 100, 40);
        paint(cr, hex(0xFFD23F), Shade().flat().line(0.6));
    }
}

// Variant 0 is a carton with a straw, 1 a pouch with a spout and 2 a bottle with a label.
void juice(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 8, b.w * 0.42);
    if (v == 0) {
        // The straw comes first, so the carton's top face covers its foot and it appears to rise
        // from behind.
        straw(cr, 120, 78, 142, 14, hex(0xFF8A3D));
        // The top, the side and the front are separate faces that meet at (142, 80). Moving that
        // corner means changing all three shapes together.
        roundedPolygon(cr, {{24, 80}, {54, 58}, {172, 58}, {142, 80}}, 4);
        paint(cr, hex(0xFFB45A), Shade().flat());
        roundedPolygon(cr, {{142, 80}, {172, 58}, {172, 258}, {142, 282}}, 4);
        paint(cr, hex(0xE0701A), Shade().flat());
        roundedRect(cr, 24, 80, 118, 202, 6);
        paint(cr, hex(0xFF9A2E), Shade().dark(0.2).gloss(0.4));
        lemonSlice(cr, 83, 170, 40, hex(0xFF8A1A));
        ellipse(cr, 102, 128, 16, 8);
        paint(cr, hex(0x4CB13A), Shade().flat().line(0.6));
    } else if (v == 1) {
        // The spout ends at y = 50, 6 below the pouch's top edge, so the pouch painted next leaves
        // no gap at the joint.
        roundedRect(cr, 86, 16, 28, 34, 8);
        paint(cr, hex(0xFFFFFF), Shade().dark(0.2).ink(hex(0x3A5A2A)));
        auto pouch = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 70, 44);
            cairo_line_to(cr, 130, 44);
            cairo_curve_to(cr, 180, 90, 186, 220, 176, 270);
            cairo_line_to(cr, 24, 270);
            cairo_curve_to(cr, 14, 220, 20, 90, 70, 44);
            cairo_close_path(cr);
        };
        patterned(cr, pouch, hex(0x7CCB3A), [&] {}, Shade().gloss(0.7));
        circle(cr, 100, 170, 44);
        paint(cr, hex(0xA8E05A), Shade().dark(0.2).gloss(0.5));
        cairo_move_to(cr, 100, 128);
        cairo_line_to(cr, 104, 112);
        stroke(cr, hex(0x6A4A22), 5);
        ellipse(cr, 118, 118, 14, 7);
        paint(cr, hex(0x3E9A2E), Shade().flat().line(0.6));
    } else {
        auto bottle = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 56, 40);
            cairo_line_to(cr, 94, 40);
            cairo_curve_to(cr, 94, 80, 134, 84, 134, 130);
            cairo_line_to(cr, 134, 280);
            cairo_curve_to(cr, 134, 290, 16, 290, 16, 280);
            cairo_line_to(cr, 16, 130);
            cairo_curve_to(cr, 16, 84, 56, 80, 56, 40);
            cairo_close_path(cr);
        };
        glass(cr, bottle, 90, hex(0x8E3AA8));
        // The cap follows the glass and covers the neck's flat top at y = 40. The label too must
        // come after, or it would get the liquid's colour over it.
        roundedRect(cr, 50, 16, 50, 30, 8);
        paint(cr, hex(0xFFC83D));
        roundedRect(cr, 24, 150, 102, 80, 12);
        paint(cr, hex(0xFFF4E0), Shade().flat().line(0.7));
        // The six grapes sit in two rows of three. The second row is 18 lower and moved 7 to the
        // right, since subtracting a multiple of -7 adds it. The last grape drops 10 further, to
        // (97, 204), which makes the bunch hang unevenly.
        for (int k = 0; k < 6; ++k) grape(cr, 62 + (k % 3) * 14 - (k / 3) * -7, 176 + (k / 3) * 18 + (k == 5 ? 10 : 0), 9, hex(0x9B4FC8));
    }
}

// Variant 0 is a gabled carton, 1 a bottle and 2 a glass with a straw. The carton's two spots are
// blobs from the generator, so their outline depends on the item's seed.
void milk(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 8, b.w * 0.42);
    if (v == 0) {
        // The two roof faces share the ridge from x = 84 to 114 at y = 40 and come down to y =
        // 110, where the front and the side begin. The shades differ so that the faces can be told
        // apart.
        roundedPolygon(cr, {{24, 110}, {84, 40}, {114, 40}, {54, 110}}, 4);
        paint(cr, hex(0xE8F2FF), Shade().flat().ink(hex(0x2A4A7A)));
        roundedPolygon(cr, {{84, 40}, {114, 40}, {170, 110}, {140, 110}}, 4);
        paint(cr, hex(0xC8DCF5), Shade().flat().ink(hex(0x2A4A7A)));
        roundedRect(cr, 140, 110, 32, 180, 4);
        paint(cr, hex(0xBFD4EE), Shade().flat().ink(hex(0x2A4A7A)));
        auto front = [&] { roundedPolygon(cr, {{24, 110}, {54, 110}, {140, 110}, {140, 290}, {24, 290}}, 5); };
        patterned(cr, front, col::white, [&] {
            cairo_rectangle(cr, 0, 200, 200, 56);
            fill(cr, hex(0x2E7FE0));
        }, Shade().ink(hex(0x2A4A7A)));
        cairo_new_sub_path(cr);
        // The drop is two mirrored curves, down one side to (82, 186) and back to the point at the
        // top, so it ends where it began without an explicit close.
        cairo_move_to(cr, 82, 130);
        cairo_curve_to(cr, 100, 160, 106, 176, 82, 186);
        cairo_curve_to(cr, 58, 176, 64, 160, 82, 130);
        paint(cr, hex(0x8EC8FF), Shade().flat().line(0.6));
        for (const Pt& q : {Pt{40, 130}, Pt{120, 176}}) {
            blob(cr, q.x, q.y, 10, 8, 7, 0.2, rng);
            fill(cr, hex(0x2A2A3A));
        }
    } else if (v == 1) {
        auto bottle = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 52, 40);
            cairo_line_to(cr, 98, 40);
            cairo_line_to(cr, 98, 80);
            cairo_curve_to(cr, 130, 100, 132, 130, 132, 150);
            cairo_line_to(cr, 132, 282);
            cairo_curve_to(cr, 132, 292, 18, 292, 18, 282);
            cairo_line_to(cr, 18, 150);
            cairo_curve_to(cr, 18, 130, 20, 100, 52, 80);
            cairo_close_path(cr);
        };
        glass(cr, bottle, 70, hex(0x8A5230));
        roundedRect(cr, 46, 22, 58, 24, 6);
        paint(cr, hex(0xE8283C));
        roundedRect(cr, 28, 170, 94, 64, 10);
        paint(cr, hex(0xFFF4E0), Shade().flat().line(0.7));
        heart(cr, 75, 202, 40);
        paint(cr, hex(0x8A5230), Shade().flat().line(0.5));
    } else {
        straw(cr, 96, 110, 130, 18, hex(0xFF6FA8));
        auto g = [&] { taper(cr, 85, 70, 250, 140, 110, 12); };
        glass(cr, g, 96, hex(0xFFB0CC));
        // The strawberry is drawn after the glass and centred near its top left corner, so it
        // seems to sit on the rim.
        strawberry(cr, 46, 74, 44);
    }
}

// Variant 0 is a tall glass, 1 a jug with a handle and 2 a jar with a lid.
void lemonade(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 8, b.w * 0.42);
    if (v == 0) {
        straw(cr, 100, 120, 140, 14, hex(0xFFC83D));
        auto g = [&] { roundedRect(cr, 30, 70, 120, 220, 14); };
        glass(cr, g, 96, hex(0xFFE45A), [&] {
            iceCube(cr, 64, 116, 34, 0.3);
            iceCube(cr, 112, 120, 32, -0.3);
            lemonSlice(cr, 80, 200, 26);
        });
        // This slice goes on after the glass and straddles the left wall at x = 30. The one in the
        // lambda above is inside the glass and gets its tint.
        lemonSlice(cr, 34, 74, 30);
    } else if (v == 1) {
        auto jug = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 40, 60);
            cairo_line_to(cr, 170, 60);
            cairo_line_to(cr, 190, 40);
            cairo_line_to(cr, 180, 90);
            cairo_curve_to(cr, 194, 160, 190, 250, 176, 290);
            cairo_line_to(cr, 44, 290);
            cairo_curve_to(cr, 28, 240, 28, 140, 40, 60);
            cairo_close_path(cr);
        };
        // The handle is drawn before the jug, so the jug's wall lies over its ends. The arc bulges
        // to 186 + 50 = 236, and half the stroke brings it to 244, which still fits the box width
        // of 250.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 186, 170, 50, -kPi * 0.45, kPi * 0.45);
        inkedStroke(cr, hex(0xDDF2FF), 16, Shade().flat().ink(hex(0x4A6A8A)));
        glass(cr, jug, 100, hex(0xFF9A1F), [&] { lemonSlice(cr, 100, 180, 30, hex(0xFF8A1A)); });
    } else {
        straw(cr, 104, 100, 130, 24, hex(0x3CC35B));
        auto jar = [&] { roundedRect(cr, 24, 72, 132, 210, 24); };
        glass(cr, jar, 100, hex(0xFF8FB8), [&] {
            strawberry(cr, 70, 180, 40);
            iceCube(cr, 116, 130, 32, 0.3);
        });
        // The straw was drawn before the jar and this lid, so the lid hides it between y = 58 and
        // 84 and it seems to come out through the top.
        roundedRect(cr, 20, 58, 140, 26, 8);
        paint(cr, hex(0xDDE6F0), Shade().dark(0.2).gloss(0.5).ink(hex(0x4A6A8A)));
    }
}

// Variant 0 is leaves with tomato and cucumber, 1 mixed fruit in a glass bowl and 2 shreds in a
// spotted cup.
void salad(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        for (int k = 0; k < 9; ++k) {
            // The sine arches the nine leaves: the middle one is centred at y = 58 and the outer
            // ones at about 91, each moved by up to 6. The bowl at the end hides what falls below
            // its rim at 110.
            const double x = 50 + k * 25, y = 98 - std::sin(kPi * (k + 0.5) / 9) * 40 + rng.range(-6, 6);
            blob(cr, x, y, 34, 26, 14, 0.18, rng);
            paint(cr, k % 2 ? hex(0x7CCB3A) : hex(0x5CAF2E), Shade().dark(0.2).gloss(0.3));
        }
        for (const Pt& q : {Pt{90, 70}, Pt{190, 78}}) {
            cairo_new_sub_path(cr);
            // In cairo, angles from 0 to pi trace the lower half of the circle because y grows
            // downwards. Closing the path adds the straight cut on top.
            cairo_arc(cr, q.x, q.y, 22, 0, kPi);
            cairo_close_path(cr);
            paint(cr, hex(0xE8332A), Shade().dark(0.2).gloss(0.5));
        }
        for (const Pt& q : {Pt{140, 56}, Pt{240, 96}, Pt{60, 96}}) {
            circle(cr, q.x, q.y, 16);
            paint(cr, hex(0x2E7D32), Shade().flat());
            circle(cr, q.x, q.y, 12);
            fill(cr, hex(0xDDF0C0));
        }
        bowl(cr, 150, 110, 270, 90, hex(0xB87A3A), 2);
    } else if (v == 1) {
        // Each piece is a position and a kind: 0 strawberry, 1 a round green slice, 2 half an
        // orange slice, 3 a berry, and 4 a grape through the default case. They are painted in
        // list order, so later entries lie over earlier ones.
        struct { double x, y; int kind; } pcs[] = {
            {70, 92, 0}, {110, 70, 1}, {150, 62, 2}, {190, 72, 0}, {230, 92, 1}, {130, 96, 3}, {175, 98, 3},
            {95, 100, 2}, {215, 100, 4}, {150, 90, 4}};
        for (auto& p : pcs) {
            switch (p.kind) {
            case 0: strawberry(cr, p.x, p.y, 40); break;
            case 1:
                circle(cr, p.x, p.y, 20);
                paint(cr, hex(0x7A5A2A), Shade().flat());
                circle(cr, p.x, p.y, 16);
                fill(cr, hex(0x8BC34A));
                circle(cr, p.x, p.y, 6);
                fill(cr, hex(0xF2F6D8));
                break;
            case 2:
                cairo_new_sub_path(cr);
                cairo_arc(cr, p.x, p.y + 8, 22, kPi, 2 * kPi);
                cairo_close_path(cr);
                paint(cr, hex(0xFF9A2E), Shade().dark(0.2).gloss(0.5));
                break;
            case 3: berry(cr, p.x, p.y, 11, hex(0x3A4AB8)); break;
            default: grape(cr, p.x, p.y, 13, hex(0xA8D85A)); break;
            }
        }
        auto g = [&] { bowlPath(cr, 150, 110, 270, 90); };
        // The level equals the rim, so the bowl is filled to the top, and that filling covers the
        // lower part of the fruit painted before it.
        glass(cr, g, 110, hex(0xFFF0F4), [&] {
            for (int k = 0; k < 6; ++k) {
                circle(cr, 60 + k * 36, 140 + (k % 2) * 14, 14);
                // The index (k * 2) % 6 steps through 0, 2 and 4, so three of the six party
                // colours are used, each twice.
                fill(cr, hex(kParty[(k * 2) % 6]), 0.8);
            }
        });
    } else {
        for (int k = 0; k < 30; ++k) {
            // The heap is highest in the middle, where the shreds reach 36 above y = 84. At x = 50
            // and 210 the factor drops to about 0.21, which leaves less than 8.
            const double x = rng.range(50, 210), y = 84 - rng.uniform() * 36 * (1 - std::pow((x - 130) / 90, 2));
            Saved s(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(-1, 1));
            cairo_move_to(cr, -16, 0);
            cairo_curve_to(cr, -6, -6, 6, 6, 16, 0);
            // The colour depends on k alone: of the 30 shreds, 8 are orange, 8 are purple and 14
            // are pale.
            inkedStroke(cr, k % 4 == 0 ? hex(0xFF9A2E) : k % 4 == 1 ? hex(0xB86AC8) : hex(0xF2F6E0), 7,
                        Shade().flat().line(0.5));
        }
        auto cup = [&] { taper(cr, 130, 90, 186, 220, 170, 12); };
        patterned(cr, cup, col::white, [&] {
            for (int k = 0; k < 10; ++k) circle(cr, 30 + k * 24, 140 + (k % 2) * 18, 6);
            fill(cr, hex(0x3CC35B));
        }, Shade().ink(hex(0x3A4A3A)));
    }
}

// The cob is built lying along the x axis around its centre and then turned, with the husk at its
// left end. A turn of -pi / 2 therefore stands it up with the husk at the bottom. The husk reaches
// 44 beyond len, which the caller must leave room for.
void cob(cairo_t* cr, double cx, double cy, double len, double thick, double angle, bool grilled) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    auto body = [&] { roundedRect(cr, -len / 2, -thick / 2, len, thick, thick / 2); };
    patterned(cr, body, hex(0xFFCF33), [&] {
        // Kernels of 13 by 11 sit on a grid of 17 by 15, and the base colour shows in the gaps.
        // The grid starts at the corner of the bounding box and patterned cuts it to the rounded
        // body. A cob of 220 by 78 gets 13 columns and 6 rows.
        for (double x = -len / 2; x < len / 2; x += 17)
            for (double y = -thick / 2; y < thick / 2; y += 15) {
                roundedRect(cr, x + 2, y + 2, 13, 11, 4);
                fill(cr, hex(0xFFE066));
            }
        if (grilled) {
            // The grill marks start and end well outside the cob, so they cross its full thickness
            // and are cut off at its outline.
            for (double x = -len / 2 + 20; x < len / 2; x += 34) {
                cairo_move_to(cr, x, -thick);
                cairo_line_to(cr, x + 20, thick);
            }
            stroke(cr, hex(0x6A3A10), 8, 0.7);
        }
    }, Shade().gloss(0.6));
    // Husk leaves at the left end.
    for (int k = -1; k <= 1; ++k) {
        // k = -1, 0 and 1 give an upper, a middle and a lower leaf. They share the root area on
        // the cob and fan out to tips 20 apart.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -len / 2 + 20, k * thick * 0.3);
        cairo_curve_to(cr, -len / 2 - 10, k * thick * 0.6 - 20 * k, -len / 2 - 30, k * thick * 0.5, -len / 2 - 44, k * 20.0);
        cairo_curve_to(cr, -len / 2 - 20, k * thick * 0.2, -len / 2, k * thick * 0.1 + 6, -len / 2 + 20, k * thick * 0.3 + 8);
        cairo_close_path(cr);
        paint(cr, hex(0x7CC142), Shade().dark(0.2).gloss(0.3));
    }
}

// Variant 0 lies on the table with a pat of butter, 1 stands on a stick and 2 lies grilled on a
// plate. Each places its own shadow or plate by fixed numbers, so the box is not read.
void corn(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    if (v == 0) {
        ground(cr, 150, 146, 130);
        // The centre is right of the box's middle to make room for the husk: the cob's left end is
        // near 164 - 110 = 54 and the husk's tip near x = 10.
        cob(cr, 164, 86, 220, 78, -0.08, false);
        roundedRect(cr, 150, 40, 46, 30, 6);
        paint(cr, hex(0xFFF0A0), Shade().dark(0.1).gloss(0.6).ink(hex(0x7A6A20)));
        cairo_move_to(cr, 160, 70);
        cairo_curve_to(cr, 162, 84, 172, 84, 172, 96);
        stroke(cr, hex(0xFFF0A0), 8);
    } else if (v == 1) {
        ground(cr, 75, 290, 50);
        // The stick goes first. It starts at y = 200 while the cob reaches down to 112 + 95 = 207,
        // so its top is tucked behind the cob and husk.
        roundedRect(cr, 66, 200, 18, 92, 6);
        paint(cr, hex(0xF0D098), Shade().flat().ink(hex(0x6A4A22)));
        cob(cr, 75, 112, 190, 80, -kPi / 2, false);
    } else {
        sidePlate(cr, 150, 144, 140);
        cob(cr, 164, 100, 210, 74, 0.0, true);
    }
    (void)b;
}

// Variant 0 is a round cookie with chips, 1 a cream sandwich and 2 an iced star.
void cookie(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 110, b.h - 12, 90);
    if (v == 0) {
        blob(cr, 110, 106, 96, 92, 14, 0.05, rng);
        paint(cr, hex(0xE0A458), Shade().dark(0.3).gloss(0.4));
        for (int k = 0; k < 11; ++k) {
            // The chips follow a fixed spiral, with d running from about 31 to 77. The scaling
            // below brings the furthest centre to about 69 across, well within the cookie's radius
            // of 96. Only the chips' outlines are random.
            const double a = k * 2.4, d = 18 + 60 * std::sqrt((k + 0.5) / 11.0);
            blob(cr, 110 + std::cos(a) * d * 0.9, 106 + std::sin(a) * d * 0.85, 11, 9, 7, 0.2, rng);
            paint(cr, hex(0x5A3018), Shade().flat().line(0.4));
        }
    } else if (v == 1) {
        // The sandwich is three ellipses of the same size, each higher than the last, at y = 130,
        // 112 and 96. Painted from the bottom up, each leaves only the front edge of the one below
        // in view: 18 of the lower biscuit and 16 of the cream.
        ellipse(cr, 110, 130, 92, 52);
        paint(cr, hex(0x3A2420), Shade().dark(0.2).gloss(0.2));
        ellipse(cr, 110, 112, 92, 52);
        paint(cr, hex(0xFFF8EC), Shade().flat());
        ellipse(cr, 110, 96, 92, 52);
        paint(cr, hex(0x4A2E28), Shade().dark(0.2).gloss(0.4));
        ellipse(cr, 110, 92, 60, 32);
        stroke(cr, hex(0x2A1814), 4);
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * kPi * k / 8;
            circle(cr, 110 + std::cos(a) * 76, 94 + std::sin(a) * 42, 4);
            fill(cr, hex(0x2A1814));
        }
    } else {
        star(cr, 110, 114, 100, 54, 5);
        paint(cr, hex(0xE8B06A), Shade().dark(0.3).gloss(0.3));
        // The icing is a smaller star on the same centre, which leaves a border of cookie. Its
        // inner corners are at 42, so sprinkles centred within 40 stay on the icing.
        star(cr, 110, 114, 80, 42, 5);
        paint(cr, hex(0xFF8FB8), Shade().flat().gloss(0.5).line(0.5));
        sprinklesOn(cr, 110, 114, 40, 40, 14, rng);
    }
}

// The paper case is common to the variants and takes its colour from wrap[v], so v must be 0 to 2.
// The icing is painted after it and overlaps its top edge.
void cupcake(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 100, b.h - 10, 80);
    const uint32_t wrap[3] = {0xFF6FA8, 0x2E9BF0, 0xFFC83D};
    auto liner = [&] { taper(cr, 100, 140, 240, 170, 124, 10); };
    patterned(cr, liner, hex(wrap[v]), [&] {
        for (int k = 0; k < 9; ++k) {
            // The pleats are 20 apart at the top and 16 at the bottom, so they draw together as
            // the case narrows.
            cairo_move_to(cr, 22 + k * 20, 140);
            cairo_line_to(cr, 40 + k * 16, 240);
        }
        stroke(cr, hex(wrap[v]).lighter(0.4), 5);
    });
    if (v == 0) {
        for (int k = 0; k < 3; ++k) {
            // The swirl's layers shrink from a half width of 86 to 64 and 42 while rising by 34,
            // and each is painted over the one below.
            const double w = 86 - k * 22;
            ellipse(cr, 100, 130 - k * 34, w, 28);
            paint(cr, hex(0xFFD0E0), Shade().dark(0.25).gloss(0.4));
        }
        cherryOnTop(cr, 100, 52, 18);
    } else if (v == 1) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 10, 146);
        cairo_curve_to(cr, 10, 40, 190, 40, 190, 146);
        cairo_curve_to(cr, 150, 160, 50, 160, 10, 146);
        cairo_close_path(cr);
        paint(cr, hex(0x6A3A22), Shade().dark(0.25).gloss(0.5));
        sprinklesOn(cr, 100, 104, 64, 30, 22, rng);
    } else {
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 5 - r; ++k) {
                // The lower row has five dollops and the upper four. The shift of 15 is half the
                // spacing, so the upper ones sit above the gaps between the lower ones.
                const double x = 40 + r * 15 + k * 30, y = 126 - r * 34;
                circle(cr, x, y, 24);
                paint(cr, hex(0x9FE8C8), Shade().dark(0.2).gloss(0.4));
            }
        star(cr, 100, 52, 24, 11, 5);
        paint(cr, hex(0xFFD23F), Shade().flat().gloss(0.6));
    }
}

// Variants 0 and 1 share the stalk, the leaf and the body's outline and return early. Variant 2 is
// slices on a plate.
void apple(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    auto body = [&](double cx, double cy, double s) {
        cairo_new_sub_path(cr);
        // The outline is laid around the centre in multiples of s. It starts at the dip under the
        // stalk, 0.62 s above the centre, and passes the notch at the bottom, 0.8 s below it. For
        // s = 100 at y = 136 these lie at y = 74 and 216.
        cairo_move_to(cr, cx, cy - s * 0.62);
        cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.9, cx + s * 1.02, cy - s * 0.6, cx + s * 0.9, cy + s * 0.1);
        cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.7, cx + s * 0.4, cy + s * 0.92, cx, cy + s * 0.8);
        cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.92, cx - s * 0.8, cy + s * 0.7, cx - s * 0.9, cy + s * 0.1);
        cairo_curve_to(cr, cx - s * 1.02, cy - s * 0.6, cx - s * 0.4, cy - s * 0.9, cx, cy - s * 0.62);
        cairo_close_path(cr);
    };
    if (v < 2) {
        ground(cr, 110, b.h - 10, 80);
        cairo_move_to(cr, 110, 70);
        cairo_curve_to(cr, 108, 50, 112, 36, 120, 24);
        stroke(cr, hex(0x6A4A22), 8);
        ellipse(cr, 146, 40, 28, 13);
        paint(cr, hex(0x4CB13A), Shade().flat().gloss(0.4));
        if (v == 0) {
            body(110, 136, 100);
            paint(cr, hex(0xE8283C), Shade().dark(0.3).gloss(0.7));
        } else {
            Saved s(cr);
            body(110, 136, 100);
            // The outline is copied before paint so that it can be laid again as a clip for the
            // bite. Saved lifts that clip at the end of the block.
            cairo_path_t* p = cairo_copy_path(cr);
            paint(cr, hex(0x8CD44A), Shade().dark(0.3).gloss(0.7));
            // The bite: white flesh with a scalloped edge on the right.
            cairo_append_path(cr, p);
            cairo_clip(cr);
            // Three circles of radius 32 stacked at x = 216 reach left to x = 184, so they cut
            // three scallops into the apple's right side. The clip hides the parts of them outside
            // the apple.
            for (int k = 0; k < 3; ++k) circle(cr, 216, 100 + k * 36, 32);
            paint(cr, hex(0xFFF6D8), Shade().flat().line(1.0).ink(hex(0x2A4A1A)));
            cairo_path_destroy(p);
        }
        return;
    }
    sidePlate(cr, 140, 140, 130);
    for (int k = 0; k < 4; ++k) {
        Saved s(cr);
        cairo_translate(cr, 62 + k * 52, 114);
        cairo_rotate(cr, -0.5 + k * 0.12);
        cairo_new_sub_path(cr);
        // Angles from pi to 2 pi trace the upper half of the circle, so the closed shape is a
        // slice with its flat side down.
        cairo_arc(cr, 0, 0, 42, kPi * 1.0, kPi * 2.0);
        cairo_close_path(cr);
        paint(cr, hex(0xFFF2CC), Shade().dark(0.15).gloss(0.2).ink(hex(0x5A2A1A)));
        cairo_new_sub_path(cr);
        // The arc is laid again without closing it, so the red skin follows the round side and
        // leaves the cut edge bare.
        cairo_arc(cr, 0, 0, 42, kPi * 1.0, kPi * 2.0);
        stroke(cr, hex(0xE8283C), 8);
        ellipse(cr, -6, -12, 3, 5);
        ellipse(cr, 6, -12, 3, 5);
        fill(cr, hex(0x4A2A12));
    }
}

void watermelon(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    // The seeds follow a fixed spiral within the radii rx and ry, like sunflower seeds: the steady
    // turn and the square root keep them evenly apart for any n above zero.
    auto seeds = [&](double cx, double cy, double rx, double ry, int n) {
        for (int k = 0; k < n; ++k) {
            const double a = k * 2.4, d = std::sqrt((k + 0.5) / n);
            ellipse(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, 3.5, 6);
            fill(cr, hex(0x2A1A1A));
        }
    };
    if (v == 0) {
        ground(cr, 140, b.h - 10, 120);
        cairo_new_sub_path(cr);
        // Rind and flesh are two similar wedges painted one over the other, so the green that
        // stays visible around the smaller one is the rind.
        cairo_move_to(cr, 140, 20);
        cairo_line_to(cr, 262, 170);
        cairo_curve_to(cr, 200, 214, 80, 214, 18, 170);
        cairo_close_path(cr);
        paint(cr, hex(0x3E9A2E), Shade().dark(0.2).gloss(0.3));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 140, 36);
        cairo_line_to(cr, 244, 164);
        cairo_curve_to(cr, 190, 196, 90, 196, 36, 164);
        cairo_close_path(cr);
        paint(cr, hex(0xF23A4A), Shade().dark(0.15).gloss(0.5).line(0.6));
        seeds(140, 130, 60, 40, 9);
    } else if (v == 1) {
        ground(cr, 150, b.h - 10, 130);
        cairo_new_sub_path(cr);
        // Going backwards from pi to 0 passes through the bottom of the circle, which gives a
        // half-moon hanging from a flat edge at y = 30.
        cairo_arc_negative(cr, 150, 30, 136, kPi, 0);
        cairo_close_path(cr);
        paint(cr, hex(0x3E9A2E), Shade().dark(0.2).gloss(0.3));
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 150, 30, 118, kPi, 0);
        cairo_close_path(cr);
        paint(cr, hex(0xF23A4A), Shade().dark(0.15).gloss(0.5).line(0.6));
        cairo_new_sub_path(cr);
        // The pale line at radius 126 runs through the rind, between the flesh at 118 and the
        // outer edge at 136. It stops at 0.03 pi from each end, short of the flat cut.
        cairo_arc_negative(cr, 150, 30, 126, kPi * 0.97, kPi * 0.03);
        stroke(cr, hex(0xE8FFD8), 6);
        seeds(150, 76, 80, 40, 10);
    } else {
        ground(cr, 150, b.h - 10, 120);
        // The skewer is drawn before the cubes. They are 52 wide and 62 apart, so it shows in the
        // gaps of about 10 and at the ends.
        cairo_move_to(cr, 12, 80);
        cairo_line_to(cr, 290, 80);
        inkedStroke(cr, hex(0xF0D098), 8, Shade().flat().ink(hex(0x6A4A22)));
        for (int k = 0; k < 4; ++k) {
            const double x = 62 + k * 62;
            Saved s(cr);
            cairo_translate(cr, x, 80);
            cairo_rotate(cr, (k % 2 ? 0.12 : -0.1));
            roundedRect(cr, -26, -28, 52, 56, 10);
            paint(cr, k == 1 ? hex(0xFFD84A) : hex(0xF23A4A), Shade().dark(0.2).gloss(0.5));
            ellipse(cr, -6, -4, 3, 5);
            ellipse(cr, 8, 8, 3, 5);
            fill(cr, hex(0x2A1A1A));
        }
    }
}

void waffleCone(cairo_t* cr, double cx, double yTop, double yTip, double w) {
    auto cone = [&] { roundedPolygon(cr, {{cx - w / 2, yTop}, {cx + w / 2, yTop}, {cx, yTip}}, 10); };
    patterned(cr, cone, hex(0xE8A858), [&] {
        // Two sets of slanting lines, leaning 120 either way over the cone's height, cross into a
        // lattice. They start far outside the cone on both sides so that it is covered down to the
        // tip, and patterned trims the rest.
        for (double d = -200; d < 200; d += 22) {
            cairo_move_to(cr, cx + d, yTop);
            cairo_line_to(cr, cx + d + 120, yTip);
            cairo_move_to(cr, cx + d, yTop);
            cairo_line_to(cr, cx + d - 120, yTip);
        }
        stroke(cr, hex(0xB8783A), 4);
    });
}

void scoop(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    std::vector<Pt> p;
    for (int k = 0; k < 28; ++k) {
        const double a = kPi * 2 * k / 28;
        double rr = r;
        // With y growing downwards, a sine above 0.3 means the lower part of the scoop. Only there
        // does the radius ripple by up to 8%, which gives the dripping edge and leaves the dome
        // round.
        if (std::sin(a) > 0.3) rr *= 1 + 0.08 * std::sin(a * 7);
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.9});
    }
    smoothClosed(cr, p);
    paint(cr, c, Shade().dark(0.25).gloss(0.6));
}

// Variants 0 and 1 are cones with one and two scoops, without a table shadow. Variant 2 is soft
// serve in a cup.
void iceCream(cairo_t* cr, int v, const Box& b, Rng& rng) {
    if (v == 0) {
        waffleCone(cr, 85, 140, 292, 120);
        scoop(cr, 85, 102, 62, hex(0xFF9FC0));
        sprinklesOn(cr, 85, 84, 40, 22, 10, rng);
    } else if (v == 1) {
        // This variant is painted upwards: cone, lower scoop, its flecks, upper scoop, cherry. The
        // upper scoop reaches down to about y = 120 and the lower one begins at about 82, so they
        // overlap firmly.
        waffleCone(cr, 85, 170, 314, 116);
        scoop(cr, 85, 134, 58, hex(0x9FE8C8));
        for (int k = 0; k < 6; ++k) {
            roundedRect(cr, 60 + (k * 17) % 50, 118 + (k * 11) % 30, 8, 5, 2);
            fill(cr, hex(0x4A2A18));
        }
        scoop(cr, 85, 72, 54, hex(0x8A5230));
        cherryOnTop(cr, 85, 32, 14);
    } else {
        ground(cr, 100, b.h - 8, 70);
        auto swirl = [&](double y, double w) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 100 - w / 2, y);
            cairo_curve_to(cr, 100 - w / 2, y - 40, 100 + w / 2, y - 40, 100 + w / 2, y);
            cairo_curve_to(cr, 100 + w / 4, y + 12, 100 - w / 4, y + 12, 100 - w / 2, y);
            cairo_close_path(cr);
        };
        for (int k = 0; k < 3; ++k) {
            // The coils narrow from 150 to 110 to 70 while rising by 36 each, and each one is
            // painted over the coil below. The curled tip comes after them and the cup last, over
            // the lowest coil.
            swirl(140 - k * 36, 150 - k * 40);
            paint(cr, hex(0xFFF6DC), Shade().dark(0.2).gloss(0.4));
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 90, 44);
        cairo_curve_to(cr, 96, 20, 104, 24, 110, 10);
        cairo_curve_to(cr, 112, 30, 116, 40, 112, 50);
        cairo_close_path(cr);
        paint(cr, hex(0xFFF6DC), Shade().dark(0.1));
        auto cup = [&] { taper(cr, 100, 150, 252, 170, 120, 12); };
        patterned(cr, cup, hex(0xB36BE0), [&] {
            for (int k = 0; k < 8; ++k) {
                star(cr, 30 + k * 22, 180 + (k % 2) * 28, 8, 3.5, 5);
            }
            fill(cr, col::white);
        });
    }
}

// Variant 0 is a striped box, 1 a bucket and 2 a bowl. The pile is painted before its container,
// and its base lies below the container's edge, so no gap shows between them.
void popcorn(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 8, b.w * 0.42);
    if (v == 0) {
        popcornPile(cr, 110, 110, 170, 80, rng);
        auto box = [&] { taper(cr, 110, 96, 286, 190, 140, 10); };
        patterned(cr, box, col::white, [&] { stripesClip(cr, 0, 90, 220, 290, 14, 0.12, hex(0xE8283C)); });
        roundedRect(cr, 54, 160, 112, 50, 12);
        paint(cr, hex(0xFFD23F), Shade().flat().line(0.7));
        star(cr, 110, 185, 18, 8, 5);
        fill(cr, hex(0xE8283C));
    } else if (v == 1) {
        popcornPile(cr, 120, 112, 160, 84, rng);
        auto bucket = [&] { taper(cr, 120, 96, 286, 210, 160, 12); };
        patterned(cr, bucket, col::white, [&] {
            for (int k = 0; k < 6; ++k) {
                cairo_rectangle(cr, 10 + k * 40, 90, 20, 200);
            }
            fill(cr, hex(0x2E9BF0));
        });
        roundedRect(cr, 10, 90, 220, 18, 9);
        paint(cr, hex(0x2E9BF0));
    } else {
        popcornPile(cr, 150, 104, 240, 70, rng);
        bowl(cr, 150, 112, 270, 80, hex(0xFFC83D), 1);
    }
}

// Variant 0 stacks the rings on a pole, 1 fills a basket and 2 lays them on a plate with a dip.
void onionRings(cairo_t* cr, int v, const Box& b, Rng& rng) {
    if (v == 0) {
        ground(cr, 100, b.h - 10, 80);
        cairo_move_to(cr, 100, 280);
        cairo_line_to(cr, 100, 14);
        inkedStroke(cr, hex(0xF0D098), 8, Shade().flat().ink(hex(0x6A4A22)));
        // The rings go on from the bottom up, from y = 250 to 74, and shrink from 80 to 56 in half
        // width. Because onionRing leaves real holes, the pole painted before them can be seen
        // through the openings.
        for (int k = 0; k < 5; ++k) onionRing(cr, 100, 250 - k * 44, 80 - k * 6, 36, rng);
        circle(cr, 100, 16, 10);
        paint(cr, hex(0xE8283C));
    } else if (v == 1) {
        ground(cr, 140, b.h - 10, 120);
        for (int k = 0; k < 5; ++k) onionRing(cr, 50 + k * 45, 80 + (k % 2) * 14, 42, 40, rng);
        auto basket = [&] { taper(cr, 140, 100, 190, 256, 200, 14); };
        patterned(cr, basket, hex(0xE8283C), [&] {
            // Each step adds one line leaning right and its mirror image, which cross to form the
            // weave. Lines that start or end beside the basket are cut off by patterned.
            for (int k = 0; k < 14; ++k) {
                cairo_move_to(cr, k * 22, 100);
                cairo_line_to(cr, k * 22 + 30, 190);
                cairo_move_to(cr, k * 22, 190);
                cairo_line_to(cr, k * 22 + 30, 100);
            }
            stroke(cr, hex(0xFF8A8A), 3);
        });
    } else {
        sidePlate(cr, 150, 150, 140);
        for (int k = 0; k < 4; ++k) onionRing(cr, 56 + k * 50, 116 - (k % 2) * 18, 40, 30, rng);
        dipCup(cr, 250, 120, 30, hex(0xE8283C));
    }
}

void bananaShape(cairo_t* cr, double cx, double cy, double len, double angle) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -len / 2, -len * 0.06);
    cairo_curve_to(cr, -len * 0.2, len * 0.2, len * 0.2, len * 0.2, len / 2, -len * 0.14);
    cairo_curve_to(cr, len * 0.3, len * 0.34, -len * 0.3, len * 0.34, -len / 2 - len * 0.02, len * 0.04);
    cairo_close_path(cr);
    // A cairo path keeps its place when the transformation is undone, so the outline stays turned
    // while paint works in upright picture coordinates. The save straight after the restore keeps
    // the pair balanced for the Saved object, which restores once more at the end.
    cairo_restore(cr);
    cairo_save(cr);
    paint(cr, hex(0xFFDA3A), Shade().dark(0.3).gloss(0.5).ink(hex(0x6A4A10)));
    // The same move and turn are set up again so that the dark ends can be placed in the banana's
    // own coordinates.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    circle(cr, -len / 2, -len * 0.01, len * 0.035);
    fill(cr, hex(0x5A3A12));
    circle(cr, len / 2 - 2, -len * 0.12, len * 0.03);
    fill(cr, hex(0x5A3A12));
}

void banana(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        bananaShape(cr, 150, 70, 262, 0.05);
    } else if (v == 1) {
        // The bananas fan out from the left. Turning them by -0.1, 0 and 0.1 brings their left
        // ends to about 21 apart, while the right ends are about 46 apart. The brown stem painted
        // next ties the left ends together.
        for (int k = 0; k < 3; ++k) bananaShape(cr, 150 - k * 4, 70 + k * 34, 250, -0.1 + k * 0.1);
        roundedRect(cr, 8, 86, 40, 22, 8);
        paint(cr, hex(0x8A6A22));
    } else {
        // Half peeled: the fruit standing up, the peel falling open in three flaps.
        roundedRect(cr, 76, 26, 48, 170, 24);
        paint(cr, hex(0xFFF6D0), Shade().dark(0.15).gloss(0.3).ink(hex(0x6A5A22)));
        for (int k = -1; k <= 1; ++k) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 100 + k * 22, 150);
            cairo_curve_to(cr, 100 + k * 60, 120, 100 + k * 84, 150, 100 + k * 90, 200);
            cairo_curve_to(cr, 100 + k * 60, 170, 100 + k * 40, 180, 100 + k * 24, 190);
            cairo_close_path(cr);
            paint(cr, hex(0xFFD23A), Shade().dark(0.2).gloss(0.4).ink(hex(0x6A4A10)));
        }
        roundedRect(cr, 66, 170, 68, 100, 22);
        paint(cr, hex(0xFFD23A), Shade().dark(0.3).gloss(0.5).ink(hex(0x6A4A10)));
    }
}

void orange(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.4);
    auto segments = [&](double cx, double cy, double r) {
        circle(cr, cx, cy, r);
        paint(cr, hex(0xFF8A1A), Shade().flat());
        circle(cr, cx, cy, r * 0.86);
        fill(cr, hex(0xFFF0D0));
        for (int k = 0; k < 9; ++k) {
            // Each of the nine segments gives up 0.05 radians on both sides, and its inner point
            // is moved 0.08 r out from the centre. The pale pith left between them forms the
            // dividing lines.
            const double a0 = 2 * kPi * k / 9 + 0.05, a1 = 2 * kPi * (k + 1) / 9 - 0.05;
            cairo_move_to(cr, cx + std::cos((a0 + a1) / 2) * r * 0.08, cy + std::sin((a0 + a1) / 2) * r * 0.08);
            cairo_arc(cr, cx, cy, r * 0.78, a0, a1);
            cairo_close_path(cr);
            fill(cr, hex(0xFFA53A));
        }
    };
    if (v == 0) {
        circle(cr, 110, 120, 90);
        paint(cr, hex(0xFF961E), Shade().dark(0.3).gloss(0.6));
        for (int k = 0; k < 20; ++k) {
            // The pores are scattered in a square of 120 around the centre. Its corners are about
            // 85 away, so even with their own radius the pores stay within the orange's 90.
            circle(cr, 110 + rng.range(-60, 60), 120 + rng.range(-60, 60), 2.2);
            fill(cr, hex(0xE87A10), 0.7);
        }
        ellipse(cr, 130, 30, 30, 14);
        paint(cr, hex(0x4CB13A), Shade().flat().gloss(0.4));
        circle(cr, 110, 32, 6);
        fill(cr, hex(0x5A7A22));
    } else if (v == 1) {
        for (int k = 0; k < 3; ++k) {
            Saved s(cr);
            cairo_translate(cr, 68 + k * 82, 96);
            cairo_rotate(cr, -0.2 + k * 0.2);
            cairo_new_sub_path(cr);
            // The arc runs along the lower half, so the wedge has its cut side up. The lighter
            // flesh uses the same centre with a radius of 46 against 56, which leaves a peel 10
            // thick.
            cairo_arc(cr, 0, -20, 56, 0, kPi);
            cairo_close_path(cr);
            paint(cr, hex(0xFF8A1A), Shade().flat());
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -20, 46, 0.05, kPi - 0.05);
            cairo_close_path(cr);
            paint(cr, hex(0xFFB04A), Shade().flat().gloss(0.5).line(0.4));
            for (int j = 1; j < 4; ++j) {
                const double a = kPi * j / 4;
                cairo_move_to(cr, 0, -18);
                cairo_line_to(cr, std::cos(a) * 40, -20 + std::sin(a) * 40);
            }
            stroke(cr, hex(0xFFE0B0), 3);
        }
    } else {
        circle(cr, 90, 100, 74);
        paint(cr, hex(0xFF961E), Shade().dark(0.3).gloss(0.6));
        // The cut half goes on after the whole orange and overlaps it, and its edge is stroked
        // again at the end over the finished segments.
        segments(176, 116, 70);
        circle(cr, 176, 116, 70);
        stroke(cr, hex(0xFF8A1A).ink(), OL());
    }
}

void grapes(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    if (v == 0) {
        ground(cr, 100, b.h - 10, 70);
        cairo_move_to(cr, 100, 60);
        cairo_curve_to(cr, 100, 40, 110, 24, 120, 14);
        stroke(cr, hex(0x6A4A22), 7);
        ellipse(cr, 140, 36, 30, 16);
        paint(cr, hex(0x4CB13A), Shade().flat().gloss(0.4));
        // The bunch tapers through these row lengths. Each row is centred by subtracting (n - 1) /
        // 2: four grapes sit at -51, -17, 17 and 51 and three at -34, 0 and 34. Rows are 36 apart
        // and the grapes about 44 tall, so each row overlaps the one above.
        const int rows[5] = {4, 4, 3, 2, 1};
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < rows[r]; ++k)
                grape(cr, 100 + (k - (rows[r] - 1) / 2.0) * 34, 80 + r * 36, 20, hex(0x8E3AA8));
    } else if (v == 1) {
        ground(cr, 150, b.h - 10, 130);
        cairo_move_to(cr, 10, 76);
        cairo_line_to(cr, 290, 76);
        inkedStroke(cr, hex(0xF0D098), 8, Shade().flat().ink(hex(0x6A4A22)));
        const uint32_t c[3] = {0xA8D85A, 0x8E3AA8, 0xE8485A};
        // The grapes are 44 wide and 42 apart, so they touch and hide the skewer except at its
        // ends.
        for (int k = 0; k < 6; ++k) grape(cr, 46 + k * 42, 76, 22, hex(c[k % 3]));
    } else {
        sidePlate(cr, 150, 160, 140);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 6 - r * 2; ++k)
                grape(cr, 150 + (k - (5 - r * 2) / 2.0) * 32, 134 - r * 30, 18, hex(0xD8485A));
    }
}

// Variant 0 is strawberries in a punnet, 1 a heaped bowl and 2 a layered glass. The shadow is set
// in each branch because the containers differ in width.
void berries(cairo_t* cr, int v, const Box& b, Rng& rng) {
    if (v == 0) {
        ground(cr, 120, b.h - 10, 100);
        for (int k = 0; k < 6; ++k) strawberry(cr, 50 + k * 28, 84 + (k % 2) * 14, 56);
        auto basket = [&] { taper(cr, 120, 110, 232, 220, 180, 10); };
        patterned(cr, basket, hex(0x3CC35B), [&] {
            for (int k = 0; k < 12; ++k)
                for (int j = 0; j < 6; ++j) {
                    // These cells, 12 wide and 20 apart, are filled in a darker green after the
                    // loops, which leaves the lighter base as the lattice of the basket.
                    roundedRect(cr, 10 + k * 20, 116 + j * 20, 12, 12, 4);
                }
            fill(cr, hex(0x1E7A2E));
        });
    } else if (v == 1) {
        ground(cr, 130, b.h - 10, 110);
        for (int k = 0; k < 22; ++k)
            berry(cr, 40 + rng.range(0, 180), 96 - rng.uniform() * 40, 14, hex(0x3A4AB8));
        bowl(cr, 130, 106, 240, 80, col::white, 2);
    } else {
        ground(cr, 90, b.h - 8, 70);
        auto g = [&] { taper(cr, 90, 70, 270, 150, 104, 14); };
        glass(cr, g, 80, hex(0xFFF4F0), [&] {
            // The layers are plain rectangles as wide as the picture, since glass clips what this
            // lambda draws to the glass's shape.
            cairo_rectangle(cr, 0, 130, 180, 30);
            fill(cr, hex(0xE8485A));
            cairo_rectangle(cr, 0, 200, 180, 24);
            fill(cr, hex(0x6A4AB8));
            for (int k = 0; k < 5; ++k) berry(cr, 40 + k * 25, 230 + (k % 2) * 8, 9, hex(0x3A4AB8));
        });
        // The cream comes after the glass and overlaps its rim at y = 70. The two berries then go
        // on top of it.
        whippedCream(cr, 90, 80, 120);
        berry(cr, 70, 48, 12, hex(0xE8283C));
        berry(cr, 104, 42, 12, hex(0x3A4AB8));
    }
}

void donutTop(cairo_t* cr, double cx, double cy, double r, const Color& icing, int topping, Rng& rng) {
    Saved s(cr);
    // The even-odd rule holds for dough and icing alike, since each puts its hole into the same
    // path as its outline. The hole in the icing is 0.4 r against 0.32 r in the dough, so a ring
    // of dough shows round the middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, cx, cy, r);
    circle(cr, cx, cy, r * 0.32);
    paint(cr, hex(0xE8A858), Shade().dark(0.3).gloss(0.3));
    std::vector<Pt> p;
    for (int k = 0; k < 30; ++k) {
        const double a = 2 * kPi * k / 30;
        // The icing's edge waves between 0.76 and 0.88 of r. Points 0, 7, 14, 21 and 28 are pushed
        // out by a further 0.08 as drips, which still keeps them inside the dough's edge.
        const double rr = r * (0.82 + 0.06 * std::sin(a * 5) + (k % 7 == 0 ? 0.08 : 0));
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    smoothClosed(cr, p);
    circle(cr, cx, cy, r * 0.4);
    paint(cr, icing, Shade().dark(0.15).gloss(0.6).line(0.7));
    if (topping == 0) {
        for (int k = 0; k < 24; ++k) {
            // Sprinkles are centred between 0.5 r and 0.75 r, clear of the hole at 0.4 r and just
            // inside the narrowest part of the icing.
            const double a = rng.range(0, 2 * kPi), d = rng.range(0.5, 0.75) * r;
            Saved t(cr);
            cairo_translate(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
            cairo_rotate(cr, rng.range(0, kPi));
            roundedRect(cr, -7, -2.5, 14, 5, 2.5);
            fill(cr, hex(kParty[k % 6]));
        }
    } else {
        // The path must be empty here, because the first cairo_line_to then acts as a move.
        // Otherwise a line would run in from an earlier point.
        cairo_new_path(cr);
        for (int k = 0; k <= 60; ++k) {
            // The line swings six times on its way round, between 0.48 r and 0.76 r. Since the
            // number of waves is whole, the last point falls on the first and the ring closes.
            const double t = k / 60.0, a = t * 2 * kPi, d = r * (0.62 + 0.14 * std::sin(t * 2 * kPi * 6));
            cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
        }
        stroke(cr, col::white, 5);
    }
}

void donut(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, 90);
    if (v < 2) {
        // The variant also serves as the topping: 0 gives sprinkles and 1 the white wavy line.
        donutTop(cr, 120, 116, 106, v == 0 ? hex(0xFF8FB8) : hex(0x6A3A22), v, rng);
        return;
    }
    const uint32_t ic[3] = {0xFFE8B0, 0xFF8FB8, 0x6A3A22};
    for (int k = 0; k < 3; ++k) {
        // The stack is painted from the bottom at y = 230, then 152 and 74, so each doughnut
        // covers the back of the one below.
        const double y = 230 - k * 78;
        Saved s(cr);
        ellipse(cr, 110, y, 96, 44);
        paint(cr, hex(0xE8A858), Shade().dark(0.3).gloss(0.3));
        std::vector<Pt> p;
        for (int j = 0; j <= 20; ++j) {
            const double t = j / 20.0, x = 20 + 180 * t;
            // This is the icing's lower edge. At j = 1, 5, 9, 13 and 17 it hangs by up to 16
            // instead of 4. The sine brings it back to nothing at both ends, where it meets the
            // upper curve.
            p.push_back({x, y - 10 + (j % 4 == 1 ? 16 : 4) * std::sin(kPi * t)});
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 18, y - 6);
        cairo_curve_to(cr, 20, y - 50, 200, y - 50, 202, y - 6);
        // The upper curve ends at the right, so the edge is added from right to left to close the
        // outline. The index is unsigned, so it is tested before it is lowered and never goes
        // below zero inside the loop.
        for (size_t j = p.size(); j-- > 0;) cairo_line_to(cr, p[j].x, p[j].y);
        cairo_close_path(cr);
        paint(cr, hex(ic[k]), Shade().dark(0.1).gloss(0.6).line(0.7));
        ellipse(cr, 110, y - 30, 22, 7);
        fill(cr, hex(0x8A5A2A));
    }
}

void pretzelShape(cairo_t* cr, double cx, double cy, double s, bool salt, Rng& rng) {
    {
        Saved t(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s, s);
        cairo_new_path(cr);
        cairo_move_to(cr, -70, 60);
        cairo_curve_to(cr, -120, 40, -110, -60, -50, -60);
        cairo_curve_to(cr, 0, -60, 20, 40, 60, 60);
        // The second strand mirrors the first in x, and the two cross in the middle to form the
        // knot.
        cairo_move_to(cr, 70, 60);
        cairo_curve_to(cr, 120, 40, 110, -60, 50, -60);
        cairo_curve_to(cr, 0, -60, -20, 40, -60, 60);
    }
    inkedStroke(cr, hex(0xB8662A), 30 * s, Shade().dark(0.3).gloss(0.4));
    if (salt)
        for (int k = 0; k < 18; ++k) {
            roundedRect(cr, cx + rng.range(-100, 100) * s, cy + rng.range(-60, 50) * s, 6, 6, 1.5);
            fill(cr, col::white, 0.9);
        }
}

// Variant 0 is one large pretzel, 1 sticks in a cup and 2 bites in a bowl with a dip.
void pretzel(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        pretzelShape(cr, 130, 110, 1.0, true, rng);
    } else if (v == 1) {
        for (int k = 0; k < 8; ++k) {
            Saved s(cr);
            cairo_translate(cr, 100 + (k - 3.5) * 14, 150);
            // Angles run from about -0.25 to 0.25 radians, so the sticks spread. Their feet are at
            // y = 150 and the cup's edge is at 130, so the cup hides where they start.
            cairo_rotate(cr, (k - 3.5) * 0.07);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -108 - (k % 3) * 10);
            inkedStroke(cr, hex(0xB8662A), 10, Shade().flat().gloss(0.3));
        }
        auto cup = [&] { taper(cr, 100, 130, 272, 150, 116, 12); };
        patterned(cr, cup, hex(0xFFC83D), [&] {
            for (int k = 0; k < 6; ++k) circle(cr, 40 + k * 24, 200 + (k % 2) * 20, 8);
            fill(cr, col::white);
        });
    } else {
        for (int k = 0; k < 9; ++k) {
            // The nine bites form a row of five and, 26 higher, a row of four moved by 18. That is
            // half the spacing, so the upper ones rest over the gaps.
            const double x = 70 + (k % 5) * 36 + (k / 5) * 18, y = 96 - (k / 5) * 26;
            roundedRect(cr, x - 20, y - 14, 40, 30, 12);
            paint(cr, hex(0xB8662A), Shade().dark(0.3).gloss(0.5));
            roundedRect(cr, x - 3, y - 8, 6, 6, 1.5);
            fill(cr, col::white);
        }
        bowl(cr, 140, 110, 250, 76, hex(0x2E9BF0), 2);
        dipCup(cr, 238, 80, 26, hex(0xFFC83D));
    }
}

// Variants 0 and 1 stand sticks in a cup, the second with a dip beside it, and 2 lays them on a
// plate.
void veggieSticks(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    // The point (x, yb) is the stick's foot, and it grows upwards from there by len. The angle
    // turns it about the foot: positive leans right, and pi / 2 lays it flat pointing right.
    auto stick = [&](double x, double yb, double len, double a, const Color& c, double w) {
        Saved s(cr);
        cairo_translate(cr, x, yb);
        cairo_rotate(cr, a);
        roundedRect(cr, -w / 2, -len, w, len, w * 0.4);
        paint(cr, c, Shade().dark(0.2).gloss(0.4));
    };
    if (v == 0) {
        for (int k = 0; k < 7; ++k) stick(100 + (k - 3) * 14, 160, 122 + (k % 3) * 10, (k - 3) * 0.08, hex(0xFB8A0A), 16);
        auto cup = [&] { taper(cr, 100, 130, 272, 156, 116, 12); };
        patterned(cr, cup, hex(0x3CC35B), [&] { stripesClip(cr, 0, 120, 200, 280, 10, 0.0, hex(0x7ADB6A)); });
    } else if (v == 1) {
        for (int k = 0; k < 6; ++k)
            stick(90 + (k - 2.5) * 16, 160, 136, (k - 2.5) * 0.08, k % 2 ? hex(0x9ED86A) : hex(0x4E9A2E), 18);
        auto cup = [&] { taper(cr, 90, 130, 272, 150, 110, 12); };
        patterned(cr, cup, col::white, [&] { stripesClip(cr, 0, 120, 200, 280, 12, 0.3, hex(0x2E9BF0)); },
                  Shade().ink(hex(0x2A3A5A)));
        dipCup(cr, 210, 240, 40, hex(0xFFFBEA));
        for (int k = 0; k < 5; ++k) {
            circle(cr, 196 + k * 7, 238 + (k % 2) * 4, 2);
            fill(cr, hex(0x3E8B2E));
        }
    } else {
        sidePlate(cr, 150, 150, 142);
        // Bundles of sticks lying on the plate either side of the dip.
        for (int k = 0; k < 4; ++k) stick(40 + k * 4, 136 - k * 14, 92, kPi / 2 - 0.1 + k * 0.06, hex(0xFB8A0A), 14);
        for (int k = 0; k < 4; ++k) stick(264 - k * 4, 136 - k * 14, 92, -kPi / 2 + 0.1 - k * 0.06, hex(0x6AB83A), 16);
        dipCup(cr, 150, 120, 40, hex(0xFFFBEA));
        for (const Pt& q : {Pt{108, 150}, Pt{196, 150}, Pt{150, 80}}) {
            circle(cr, q.x, q.y, 17);
            paint(cr, hex(0xE8332A), Shade().dark(0.3).gloss(0.7));
        }
    }
}

// Variant 0 is a moulded jelly on a plate, 1 a pudding in a glass with cream and a spoon, and 2 a
// tub with fruit on top.
void jelly(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    if (v == 0) {
        sidePlate(cr, 130, 190, 120);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 50, 188);
        cairo_curve_to(cr, 44, 120, 60, 50, 90, 46);
        cairo_line_to(cr, 170, 46);
        cairo_curve_to(cr, 200, 50, 216, 120, 210, 188);
        cairo_curve_to(cr, 160, 200, 100, 200, 50, 188);
        cairo_close_path(cr);
        paint(cr, hex(0xF23A5A), Shade().dark(0.3).gloss(0.8).hl(0.3, 0.25, 0.35));
        for (double x : {90.0, 130.0, 170.0}) {
            cairo_move_to(cr, x, 56);
            // The ridges spread downwards like the mould: the outer ones go from x = 90 and 170 at
            // the top to 78 and 182 at the bottom, and the middle one stays upright.
            cairo_line_to(cr, x + (x - 130) * 0.3, 186);
        }
        stroke(cr, hex(0xFF8AA0), 6, 0.6);
        cherryOnTop(cr, 130, 36, 14);
    } else if (v == 1) {
        ground(cr, 110, b.h - 10, 80);
        auto cup = [&] { taper(cr, 110, 100, 230, 170, 130, 14); };
        glass(cr, cup, 112, hex(0x6A3A22));
        whippedCream(cr, 110, 100, 110);
        // The spoon is drawn after the cream, so its handle seems to be stuck into the front of
        // it.
        cairo_move_to(cr, 150, 110);
        cairo_line_to(cr, 190, 38);
        inkedStroke(cr, hex(0xD4DCE8), 10, Shade().flat().ink(hex(0x4A5A6A)));
        ellipse(cr, 192, 32, 11, 15);
        paint(cr, hex(0xD4DCE8), Shade().flat().ink(hex(0x4A5A6A)));
    } else {
        ground(cr, 100, b.h - 10, 80);
        auto tub = [&] { taper(cr, 100, 90, 230, 170, 130, 14); };
        patterned(cr, tub, col::white, [&] {
            cairo_rectangle(cr, 0, 140, 200, 50);
            fill(cr, hex(0xFF8FB8));
        }, Shade().ink(hex(0x4A3A4A)));
        heart(cr, 100, 166, 36);
        paint(cr, col::white, Shade().flat().line(0.5));
        // The surface ellipse goes over the tub's top edge, and the fruit is painted after it so
        // that it lies on the yoghurt.
        ellipse(cr, 100, 90, 86, 18);
        paint(cr, hex(0xFFF6F0), Shade().flat().ink(hex(0x4A3A4A)));
        strawberry(cr, 74, 74, 40);
        berry(cr, 118, 78, 12, hex(0x3A4AB8));
        berry(cr, 140, 84, 11, hex(0x3A4AB8));
    }
}

// The whole pizza needs a wider shadow than the slices, which taper to a point at the bottom.
// Variants 0 and 2 share the slice and differ in cheese colour and toppings.
void pizza(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 130, b.h - 10, v == 1 ? 118 : 80);
    if (v == 1) {
        // A whole round pizza, cut in six, with olives and pepper rings.
        circle(cr, 130, 136, 116);
        paint(cr, hex(0xD8923A), Shade().dark(0.2).gloss(0.4));
        circle(cr, 130, 136, 96);
        paint(cr, hex(0xFFC83D), Shade().dark(0.2).gloss(0.4).ink(hex(0x6A4A10)));
        // Three full diameters, 60 degrees apart, make the six slices. The extra 0.3 radians turns
        // the cuts so that none is exactly level.
        for (int k = 0; k < 3; ++k) {
            const double a = k * kPi / 3 + 0.3;
            cairo_move_to(cr, 130 - std::cos(a) * 96, 136 - std::sin(a) * 96);
            cairo_line_to(cr, 130 + std::cos(a) * 96, 136 + std::sin(a) * 96);
        }
        stroke(cr, hex(0xB8862A), 4, 0.8);
        Saved s(cr);
        // The inner circle of each olive becomes a hole that shows the cheese. The normal rule is
        // set back below because the Saved object lasts until the function returns, and the pepper
        // rings come before that.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (const Pt& q : {Pt{90, 100}, Pt{170, 110}, Pt{130, 180}, Pt{86, 170}, Pt{176, 174}, Pt{130, 70}}) {
            circle(cr, q.x, q.y, 14);
            circle(cr, q.x, q.y, 6);
            paint(cr, hex(0x2E2430), Shade().flat().gloss(0.4).line(0.6));
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (const Pt& q : {Pt{128, 124}, Pt{100, 136}, Pt{160, 146}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, q.x, q.y, 14, 0, kPi * 1.4);
            inkedStroke(cr, hex(0x43B536), 6, Shade().flat().line(0.5));
        }
        (void)rng;
        return;
    }
    auto slice = [&] { roundedPolygon(cr, {{20, 40}, {240, 40}, {130, 248}}, 14); };
    slice();
    // Pepperoni on golden cheese, or pineapple and ham on white mozzarella.
    paint(cr, hex(v == 0 ? 0xFFC83D : 0xFFF6E0), Shade().dark(0.2).gloss(0.4).ink(hex(0x6A4A10)));
    // The crust is painted after the cheese and covers the slice's straight top edge at y = 40.
    roundedRect(cr, 12, 24, 236, 36, 18);
    paint(cr, hex(0xD8923A), Shade().dark(0.2).gloss(0.4));
    if (v == 0) {
        for (const Pt& q : {Pt{80, 88}, Pt{170, 84}, Pt{124, 136}, Pt{130, 196}}) {
            circle(cr, q.x, q.y, 20);
            paint(cr, hex(0xD8322A), Shade().dark(0.2).gloss(0.4).line(0.7));
        }
    } else {
        for (const Pt& q : {Pt{84, 86}, Pt{170, 90}, Pt{128, 180}}) {
            roundedRect(cr, q.x - 16, q.y - 14, 32, 28, 6);
            paint(cr, hex(0xFFE066), Shade().flat().gloss(0.4).line(0.6));
        }
        for (const Pt& q : {Pt{126, 116}, Pt{96, 140}, Pt{160, 136}}) {
            roundedRect(cr, q.x - 16, q.y - 12, 32, 24, 8);
            paint(cr, hex(0xFF9AA8), Shade().flat().gloss(0.4).line(0.6));
        }
    }
    (void)rng;
}

// Variant 0 is macaroni, 1 beans and 2 mash with butter and gravy. The food is painted first and
// the bowl, with its rim at y = 110, last.
void bowlOf(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 140, b.h - 10, 120);
    if (v == 0) {
        // A flat mass of sauce goes under the pasta so that no background shows through between
        // the random pieces.
        blob(cr, 140, 104, 116, 40, 14, 0.05, rng);
        paint(cr, hex(0xFFB52A), Shade().flat());
        for (int k = 0; k < 26; ++k) {
            const double x = rng.range(40, 240), y = rng.range(80, 120);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 10, rng.range(0, kPi), 0);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 10, 0.2, kPi * 1.1);
            inkedStroke(cr, hex(0xFFC83D), 8, Shade().flat().gloss(0.5).line(0.5));
        }
        bowl(cr, 140, 110, 250, 86, hex(0x2E9BF0), 1);
    } else if (v == 1) {
        blob(cr, 140, 104, 116, 36, 14, 0.05, rng);
        paint(cr, hex(0xB8461E), Shade().flat());
        // The beans are spread at random over the mass below them. Later beans cover earlier ones,
        // which gives the heaped look.
        for (int k = 0; k < 30; ++k) {
            ellipse(cr, rng.range(44, 236), rng.range(84, 118), 9, 6);
            paint(cr, hex(0xD9682E), Shade().flat().gloss(0.6).line(0.4));
        }
        bowl(cr, 140, 110, 250, 86, hex(0x8A5A3A), 2);
    } else {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 40, 110);
        cairo_curve_to(cr, 40, 30, 240, 30, 240, 110);
        cairo_close_path(cr);
        paint(cr, hex(0xFFF6DC), Shade().dark(0.2).gloss(0.3));
        roundedRect(cr, 122, 52, 40, 28, 6);
        paint(cr, hex(0xFFE066), Shade().flat().gloss(0.5));
        cairo_move_to(cr, 80, 98);
        cairo_curve_to(cr, 120, 80, 180, 110, 220, 90);
        inkedStroke(cr, hex(0x8A4A22), 12, Shade().flat().gloss(0.5).line(0.6));
        bowl(cr, 140, 110, 250, 86, col::white, 1);
    }
}

// Variant 0 is a footed glass, 1 a mug with a handle and 2 a float with a scoop.
void milkshake(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    // The mug's box is wider because of the handle, so its shadow is moved left by 20, from 115 to
    // 95. That keeps it under the body, which spans x = 30 to 170.
    ground(cr, b.w / 2.0 - (v == 1 ? 20 : 0), b.h - 8, 70);
    if (v == 0) {
        straw(cr, 112, 100, 144, 24, hex(0xE8283C));
        auto g = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 24, 110);
            cairo_line_to(cr, 166, 110);
            cairo_curve_to(cr, 160, 200, 120, 230, 108, 250);
            cairo_line_to(cr, 108, 290);
            cairo_line_to(cr, 140, 298);
            cairo_line_to(cr, 140, 312);
            cairo_line_to(cr, 50, 312);
            cairo_line_to(cr, 50, 298);
            cairo_line_to(cr, 82, 290);
            cairo_line_to(cr, 82, 250);
            cairo_curve_to(cr, 70, 230, 30, 200, 24, 110);
            cairo_close_path(cr);
        };
        glass(cr, g, 112, hex(0xFF9FC0));
        // The cream is centred 8 above the glass's rim and reaches about 31 below its own centre,
        // so it covers the rim. It also hides the straw where it enters.
        whippedCream(cr, 95, 102, 130);
        cherryOnTop(cr, 95, 50, 15);
    } else if (v == 1) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 170, 190, 46, -kPi * 0.5, kPi * 0.5);
        inkedStroke(cr, hex(0xDDF2FF), 16, Shade().flat().ink(hex(0x4A6A8A)));
        auto g = [&] { roundedRect(cr, 30, 100, 140, 190, 18); };
        glass(cr, g, 118, hex(0x7A4526));
        whippedCream(cr, 100, 100, 140);
        cairo_move_to(cr, 56, 88);
        cairo_curve_to(cr, 80, 70, 110, 100, 140, 80);
        stroke(cr, hex(0x5A2E16), 6);
    } else {
        straw(cr, 120, 120, 148, 24, hex(0x3CC35B));
        auto g = [&] { taper(cr, 95, 110, 312, 160, 100, 16); };
        glass(cr, g, 140, hex(0xF4A848), [&] {
            for (int k = 0; k < 12; ++k) {
                // A fixed scatter again: the wraps keep the bubbles at x = 50 to 139 and y = 170
                // to 299, below the liquid's level of 140.
                circle(cr, 50 + (k * 29) % 90, 170 + (k * 41) % 130, 5);
                fill(cr, col::white, 0.5);
            }
        });
        scoop(cr, 95, 106, 56, hex(0xFFF6DC));
    }
}

// Variant 0 is a labelled bottle, 1 a sports bottle with a straw and 2 a glass with ice.
void water(cairo_t* cr, int v, const Box& b, Rng& rng) {
    (void)rng;
    ground(cr, b.w / 2.0, b.h - 8, 60);
    if (v == 0) {
        auto bottle = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 50, 40);
            cairo_line_to(cr, 90, 40);
            cairo_curve_to(cr, 90, 70, 122, 80, 122, 110);
            cairo_line_to(cr, 122, 280);
            cairo_curve_to(cr, 122, 292, 18, 292, 18, 280);
            cairo_line_to(cr, 18, 110);
            cairo_curve_to(cr, 18, 80, 50, 70, 50, 40);
            cairo_close_path(cr);
        };
        glass(cr, bottle, 80, hex(0x8ED4FF));
        roundedRect(cr, 44, 14, 52, 30, 8);
        paint(cr, hex(0x2E7FE0));
        roundedRect(cr, 18, 150, 104, 60, 6);
        paint(cr, hex(0x2E9BF0), Shade().flat().line(0.7));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 70, 160);
        cairo_curve_to(cr, 84, 180, 88, 190, 70, 200);
        cairo_curve_to(cr, 52, 190, 56, 180, 70, 160);
        paint(cr, col::white, Shade().flat().line(0.5));
    } else if (v == 1) {
        auto body = [&] { roundedRect(cr, 22, 80, 106, 210, 26); };
        patterned(cr, body, hex(0xFF6FA8), [&] {
            for (int k = 0; k < 5; ++k) {
                // The hearts zigzag down the bottle between x = 50 and 98, 34 apart, and the fill
                // after the loop colours them together.
                heart(cr, 50 + (k % 2) * 48, 120 + k * 34, 24);
            }
            fill(cr, col::white, 0.85);
        }, Shade().gloss(0.7));
        roundedRect(cr, 30, 50, 90, 36, 10);
        paint(cr, hex(0x5A5A6A));
        cairo_move_to(cr, 92, 52);
        cairo_curve_to(cr, 100, 30, 110, 20, 116, 14);
        inkedStroke(cr, hex(0x3CC35B), 10, Shade().flat());
    } else {
        auto g = [&] { taper(cr, 85, 50, 240, 140, 110, 12); };
        glass(cr, g, 80, hex(0xBEE6FF), [&] {
            iceCube(cr, 60, 100, 34, 0.3);
            iceCube(cr, 108, 110, 34, -0.3);
            iceCube(cr, 82, 150, 30, 0.8);
        });
        lemonSlice(cr, 38, 56, 26, hex(0x8BD43A));
    }
}

// Handle, body and drink are common to the variants; v picks the colours and what is added at the
// end. It also indexes c, so it must be 0 to 2.
void mug(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 120, b.h - 10, 100);
    const uint32_t c[3] = {0xE8283C, 0xFFC83D, 0x2E9BF0};
    cairo_new_sub_path(cr);
    // The handle's arc ends at x = 196 and the body reaches to x = 200. Painted after the handle,
    // the body covers the ends and the joint looks solid.
    cairo_arc(cr, 196, 130, 40, -kPi * 0.5, kPi * 0.5);
    inkedStroke(cr, hex(c[v]), 18, Shade().flat().gloss(0.3));
    auto body = [&] { roundedRect(cr, 30, 70, 170, 140, 24); };
    patterned(cr, body, hex(c[v]), [&] {
        if (v != 2) return;
        // Dots are for the third mug alone. They form three rows of four, 44 apart, and the middle
        // row is moved by 22 so that its dots fall between those above and below.
        for (int k = 0; k < 12; ++k) circle(cr, 46 + (k % 4) * 44 + (k / 4 % 2) * 22, 110 + (k / 4) * 34, 9);
        fill(cr, col::white);
    });
    // The drink's surface goes over the body's top edge at y = 70, so the mug seems to be seen
    // slightly from above. What floats in it must be painted later.
    ellipse(cr, 115, 74, 82, 16);
    paint(cr, v == 0 ? hex(0x7A4526) : v == 1 ? hex(0xD8902A) : hex(0xFFFDF6), Shade().flat().line(0.7));
    if (v == 0) {
        for (int k = 0; k < 4; ++k) {
            Saved s(cr);
            cairo_translate(cr, 70 + k * 26, 64 + (k % 2) * 6);
            cairo_rotate(cr, rng.range(-0.5, 0.5));
            roundedRect(cr, -14, -12, 28, 24, 7);
            paint(cr, k % 2 ? hex(0xFFD0E0) : col::white, Shade().dark(0.15).gloss(0.3).line(0.7));
        }
        for (int k = 0; k < 3; ++k) {
            // Three strands of steam, each a double bend from y = 40 up to y = 4, are gathered in
            // one path and stroked together.
            cairo_move_to(cr, 80 + k * 30, 40);
            cairo_curve_to(cr, 70 + k * 30, 28, 90 + k * 30, 18, 80 + k * 30, 4);
        }
        stroke(cr, hex(0xC8C8D8), 5, 0.8);
    } else if (v == 1) {
        // The string starts on the surface of the drink and passes over the front of the mug, so
        // it has to come after both. The tag then covers its lower end.
        cairo_move_to(cr, 150, 74);
        cairo_curve_to(cr, 170, 80, 190, 110, 216, 140);
        stroke(cr, hex(0xE8E0D0), 3);
        roundedRect(cr, 204, 136, 28, 30, 4);
        paint(cr, hex(0x3CC35B), Shade().flat().line(0.6));
        heart(cr, 115, 140, 50);
        paint(cr, col::white, Shade().flat().line(0.5));
    } else {
        Saved s(cr);
        cairo_translate(cr, 44, 60);
        cairo_rotate(cr, -0.4);
        circle(cr, 0, 0, 34);
        paint(cr, hex(0xE0A458), Shade().dark(0.3).gloss(0.3));
        for (const Pt& q : {Pt{-12, -8}, Pt{10, -12}, Pt{4, 12}, Pt{-14, 14}}) {
            circle(cr, q.x, q.y, 5);
            fill(cr, hex(0x5A3018));
        }
    }
}

// Variant 0 is triangular chips in a tray with sauce, 1 small blocks in a striped boat and 2 curls
// on a plate.
void potato(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        for (int k = 0; k < 12; ++k) {
            Saved s(cr);
            // Two rows of six, the second 26 higher and moved by 18, half the spacing. Each
            // triangle is turned by up to 1.2 radians, so the rows do not look regular.
            cairo_translate(cr, 60 + (k % 6) * 36 + (k / 6) * 18, 96 - (k / 6) * 26);
            cairo_rotate(cr, rng.range(-1.2, 1.2));
            roundedPolygon(cr, {{0, -30}, {26, 16}, {-26, 16}}, 6);
            paint(cr, hex(0xF6C24A), Shade().dark(0.2).gloss(0.4).ink(hex(0x7A4A10)));
        }
        cairo_move_to(cr, 60, 80);
        cairo_curve_to(cr, 100, 110, 160, 60, 240, 96);
        inkedStroke(cr, hex(0xFFB52A), 18, Shade().flat().gloss(0.5).line(0.6));
        taper(cr, 150, 110, 186, 280, 240, 14);
        paint(cr, hex(0x3CC35B));
    } else if (v == 1) {
        for (int k = 0; k < 11; ++k) {
            // With eleven pieces, k / 6 gives a row of six and a row of five, and the shift of 16
            // seats the upper row over the gaps.
            const double x = 60 + (k % 6) * 32 + (k / 6) * 16, y = 84 - (k / 6) * 22;
            roundedRect(cr, x - 18, y - 14, 36, 28, 10);
            paint(cr, hex(0xE8A848), Shade().dark(0.3).gloss(0.4).ink(hex(0x6A3A10)));
        }
        auto boat = [&] { taper(cr, 140, 92, 166, 250, 190, 12); };
        patterned(cr, boat, col::white, [&] {
            for (int k = 0; k < 14; ++k) {
                cairo_rectangle(cr, k * 20, 90, 10, 80);
            }
            fill(cr, hex(0xE8283C));
        }, Shade().ink(hex(0x4A2A2A)));
    } else {
        // Curly fries: little golden springs piled on a plate.
        sidePlate(cr, 150, 140, 140);
        for (int k = 0; k < 6; ++k) {
            const double x0 = 40 + k * 32, y0 = 120 - (k % 2) * 18;
            cairo_new_path(cr);
            for (int j = 0; j <= 60; ++j) {
                // The angle makes three full turns over 61 points while the centre moves 50 to the
                // right and 16 up, so the loops are drawn out into a spring. As the path was just
                // cleared, the first point starts it.
                const double t = j / 60.0, a = t * 2 * kPi * 3;
                cairo_line_to(cr, x0 + t * 50 + std::cos(a) * 12, y0 - t * 16 + std::sin(a) * 16);
            }
            inkedStroke(cr, hex(0xF2B84A), 9, Shade().dark(0.2).gloss(0.4).line(0.7).ink(hex(0x6A3A10)));
        }
        dipCup(cr, 248, 122, 28, hex(0xE8283C));
    }
}

void cake(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, 130, b.h - 12, 110);
    // The third cake is set 40 lower to leave room for the candle: the flame's tip is at top -
    // 104, which is y = 6 here but would be -34 with top = 70. Its box is 40 higher for the same
    // reason, so the base still meets the shadow.
    const double top = v == 2 ? 110 : 70;
    const Color sponge = v == 1 ? hex(0x7A4526) : hex(0xFFE8B0);
    const Color cream = v == 0 ? hex(0xFF9FC0) : v == 1 ? hex(0xFFE8D0) : hex(0x9ED8FF);
    // Side face with layers, then the top face.
    auto side = [&] { roundedPolygon(cr, {{20, top + 40}, {240, top}, {240, top + 110}, {20, top + 150}}, 8); };
    patterned(cr, side, sponge, [&] {
        for (int k = 1; k < 3; ++k) {
            // The cream bands drop by 40 from right to left like the face itself, and run past it
            // on both sides to be cut off. At 37 and 74 down a face 110 high, they split the
            // sponge into roughly equal layers.
            cairo_move_to(cr, 0, top + 40 + k * 37);
            cairo_line_to(cr, 260, top + k * 37);
            cairo_line_to(cr, 260, top + k * 37 + 12);
            cairo_line_to(cr, 0, top + 40 + k * 37 + 12);
            cairo_close_path(cr);
        }
        fill(cr, cream);
    });
    // The top face shares the edge from (20, top + 40) to (240, top) with the side face. Both must
    // change together if the cake's slope changes.
    roundedPolygon(cr, {{20, top + 40}, {150, top - 30}, {240, top}}, 8);
    paint(cr, cream, Shade().dark(0.1).gloss(0.5));
    if (v == 0) {
        strawberry(cr, 160, top - 8, 46);
    } else if (v == 1) {
        cherryOnTop(cr, 150, top - 2, 14);
        for (int k = 0; k < 4; ++k) {
            roundedRect(cr, 60 + k * 36, top + 20 - k * 8, 20, 6, 3);
            fill(cr, hex(0x5A2E16));
        }
    } else {
        sprinklesOn(cr, 140, top + 2, 60, 14, 16, rng);
        roundedRect(cr, 142, top - 64, 16, 52, 5);
        paint(cr, hex(0xFF6FA8), Shade().flat());
        cairo_move_to(cr, 150, top - 64);
        cairo_line_to(cr, 150, top - 72);
        stroke(cr, hex(0x3A2A20), 3);
        cairo_new_sub_path(cr);
        // The flame starts at its tip and comes back to it by two curves, and its base at top - 68
        // overlaps the wick, which ends at top - 72.
        cairo_move_to(cr, 150, top - 104);
        cairo_curve_to(cr, 160, top - 88, 164, top - 74, 150, top - 68);
        cairo_curve_to(cr, 136, top - 74, 140, top - 88, 150, top - 104);
        paint(cr, hex(0xFF9A1F), Shade().flat().gloss(0.5).ink(hex(0x8A3A08)));
    }
}

// Variant 0 is a carton, 1 a plate with a dip and 2 sticks on a plate with a dip.
void nuggets(cairo_t* cr, int v, const Box& b, Rng& rng) {
    ground(cr, b.w / 2.0, b.h - 10, b.w * 0.42);
    if (v == 0) {
        // The carton is painted in two parts with the nuggets in between: the raised back first,
        // the front last. The nuggets thus stand inside it, and the front hides whatever lies
        // below y = 130.
        roundedPolygon(cr, {{30, 110}, {230, 110}, {210, 30}, {50, 30}}, 10);
        paint(cr, hex(0xFFC83D), Shade().dark(0.15).gloss(0.3));
        for (int k = 0; k < 6; ++k) nugget(cr, 58 + (k % 3) * 64 + (k / 3) * 26, 120 - (k / 3) * 20, 32, rng);
        taper(cr, 130, 130, 250, 220, 190, 12);
        paint(cr, hex(0xE8283C));
        circle(cr, 130, 190, 30);
        paint(cr, hex(0xFFC83D), Shade().flat().line(0.7));
        heart(cr, 130, 192, 30);
        fill(cr, hex(0xE8283C));
    } else if (v == 1) {
        sidePlate(cr, 150, 150, 140);
        for (int k = 0; k < 5; ++k) nugget(cr, 60 + k * 40, 120 - (k % 2) * 16, 30, rng);
        dipCup(cr, 250, 114, 30, hex(0xE8283C));
    } else {
        sidePlate(cr, 140, 142, 130);
        for (int k = 0; k < 4; ++k) {
            Saved s(cr);
            // The sticks alternate by 10 in height and lean left together, and each overlaps the
            // one before it. Crumbs are drawn under the same turn, so they stay on their stick.
            cairo_translate(cr, 80 + k * 40, 112 - (k % 2) * 10);
            cairo_rotate(cr, -0.5);
            roundedRect(cr, -18, -54, 36, 108, 16);
            paint(cr, hex(0xE8963A), Shade().dark(0.3).gloss(0.4).ink(hex(0x6A3A10)));
            for (int j = 0; j < 5; ++j) {
                circle(cr, rng.range(-10, 10), rng.range(-44, 44), 2.5);
                fill(cr, hex(0xB8662A));
            }
        }
        dipCup(cr, 256, 118, 30, hex(0xD8322A));
    }
}

// Item 75, for example, is 75 % 31 = 13, popcorn, in variant 75 / 31 = 2, the bowl, with a box of
// 300 by 200. Items outside 0 to 92 would read beyond kBoxes.
void drawSide(cairo_t* cr, int i) {
    const K k = static_cast<K>(i % kKinds);
    const int v = i / kKinds;
    const Box b = kBoxes[i % kKinds][v];
    // Each item has its own seed, so its picture does not depend on which others are drawn, or in
    // what order, and drawing it again gives the same result. The generator is passed on by
    // reference, so adding or reordering a random draw inside a dish changes what follows it in
    // that dish.
    Rng rng(seedOf("sides") + i);
    // There is no default case, so a compiler with switch warnings on can point out a kind that
    // was added to K but not here.
    switch (k) {
    case K::Fries: fries(cr, v, b, rng); break;
    case K::Chips: chips(cr, v, b, rng); break;
    case K::Soda: soda(cr, v, b, rng); break;
    case K::Juice: juice(cr, v, b, rng); break;
    case K::Milk: milk(cr, v, b, rng); break;
    case K::Lemonade: lemonade(cr, v, b, rng); break;
    case K::Salad: salad(cr, v, b, rng); break;
    case K::Corn: corn(cr, v, b, rng); break;
    case K::Cookie: cookie(cr, v, b, rng); break;
    case K::Cupcake: cupcake(cr, v, b, rng); break;
    case K::Apple: apple(cr, v, b, rng); break;
    case K::Watermelon: watermelon(cr, v, b, rng); break;
    case K::IceCream: iceCream(cr, v, b, rng); break;
    case K::Popcorn: popcorn(cr, v, b, rng); break;
    case K::OnionRings: onionRings(cr, v, b, rng); break;
    case K::Banana: banana(cr, v, b, rng); break;
    case K::Orange: orange(cr, v, b, rng); break;
    case K::Grapes: grapes(cr, v, b, rng); break;
    case K::Berries: berries(cr, v, b, rng); break;
    case K::Donut: donut(cr, v, b, rng); break;
    case K::Pretzel: pretzel(cr, v, b, rng); break;
    case K::VeggieSticks: veggieSticks(cr, v, b, rng); break;
    case K::Jelly: jelly(cr, v, b, rng); break;
    case K::Pizza: pizza(cr, v, b, rng); break;
    case K::Bowl: bowlOf(cr, v, b, rng); break;
    case K::Milkshake: milkshake(cr, v, b, rng); break;
    case K::Water: water(cr, v, b, rng); break;
    case K::Mug: mug(cr, v, b, rng); break;
    case K::Potato: potato(cr, v, b, rng); break;
    case K::Cake: cake(cr, v, b, rng); break;
    case K::Nuggets: nuggets(cr, v, b, rng); break;
    }
}

}  // namespace

// A side is put with its lower left corner at a quarter of the screen's height, where the back
// button of the decoration and result screens stands (100 points round, centred 100 points in on
// that line). So the dish stands on a clear band as tall as the button's upper half, and is no
// taller than the room between it and the sound switch above (330 points on the lowest screen).
constexpr double kClearBelow = 56;
// With the 56 of clear band below, the tallest picture is 324 high, within the 330 mentioned
// above.
constexpr double kTallest = 268;

// This returns the size at once and the drawing as a function to be run later. It uses the same
// split of i as drawSide, so size and picture come from the same entry of kBoxes.
ItemArt sideArt(int i) {
    const Box b = kBoxes[i % kKinds][i / kKinds];
    // The cap at 1.0 means a dish is shrunk when it is too tall but never enlarged. Fries of 220
    // by 300 get 268 / 300 = 0.893 and become 197 by 268, while a basket 220 high keeps its size.
    // One factor for both sides keeps the proportions.
    const double k = std::min(1.0, kTallest / b.h);
    const int w = static_cast<int>(std::lround(b.w * k)), h = static_cast<int>(std::lround(b.h * k));
    // The picture is taller than the dish by the clear band, and the drawing below uses only the
    // top h of it, so the band at the bottom stays empty. The lambda copies its values because it
    // runs after this function's locals are gone.
    return {w, h + static_cast<int>(kClearBelow), [i, b, w, h](cairo_t* cr) {
                // A shrunk side keeps its outline as wide, which would reach the picture's edge.
                const double m = w < b.w ? 3 : 0;
                // The margin is taken off on both sides: the shrunken fries are fitted into 191 by
                // 262 inside their 197 by 268. The dish is still drawn in its design coordinates,
                // and drawFitted maps the b.w by b.h box onto that space.
                drawFitted(cr, m, m, w - 2 * m, h - 2 * m, b.w, b.h, [i](cairo_t* c) { drawSide(c, i); });
            }};
}

void addSides(Registry& r) { addCategoryPictures(r, Category::Sides); }

}  // namespace assetgen
