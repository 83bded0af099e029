// Icons: small, clear versions of their pictures, drawn by the same functions (112 × 112 for
// the catalogue; 170 × 110 for the chooser's hot dogs). What the drawing inks is fitted to the
// icon, so an icon fills about three quarters of its 126-point grid cell; long things (sausages,
// rows of slices) are tilted to rise to the right, so they fill the square instead of lying
// across it as a thin strip, and pieces that would still leave most of the icon empty are made
// plumper (sauces and meats are shown as badges).
#include "Families.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr int kIcon = 112;
// 7 pixels around the ink: 98 of the cell's 126 points, 78 %.
constexpr double kIconMargin = 7;
constexpr double kMaxTilt = 0.62;
// A piece that leaves much of its icon empty (a candle, a row of slices, a bun) is stretched a
// little along its thin side until about half the icon is the piece: a bigger, bolder target
// for a small finger. It is always shown whole, clear of the icon's edge: a close-up
// cut by its window showed a star without its points, a lollipop without its top.
constexpr double kFillMargin = 6, kFillTarget = 0.43, kMaxStretch = 1.6;
// A bun keeps its rounded ends: it lies level, made plumper, never cropped.
constexpr double kBunStretch = 1.8;
// Sides and toys likewise, only stretched.
constexpr double kSideStretch = 1.5, kToyStretch = 1.7;
// A background's icon shows the middle of the scene, the part every screen shows.
constexpr int kSceneIconW = 900, kSceneIconH = 760;

// A background's icon: the middle of the scene in a rounded frame, so it reads as "a picture".
void backgroundIcon(cairo_t* cr, const ItemArt& art) {
    const double w = kSceneIconW, h = kSceneIconH, r = h * 0.1;
    Saved s(cr);
    roundedRect(cr, 0, 0, w, h, r);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, -(art.w - w) / 2, -(art.h - h) / 2);
    art.draw(cr);
    cairo_restore(cr);
    roundedRect(cr, 0, 0, w, h, r);
    // About 2.5 icon pixels: the scene is drawn about 98 pixels wide.
    stroke(cr, Color::hex(0x6B4A2A), 2.5 * w / 98.0);
}

// What an item's drawing inks, found on a small probe picture: where (in its own units) and its
// mean colour.
struct Ink {
    double x0, y0, x1, y1;
    Color mean;
};
Ink inkOf(const ItemArt& art) {
    const double k = 160.0 / std::max(art.w, art.h);
    const int w = static_cast<int>(std::ceil(art.w * k)) + 2, h = static_cast<int>(std::ceil(art.h * k)) + 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, k, k);
    art.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* px = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + y * stride + 4 * x;  // premultiplied B, G, R, A
            if (p[3] > 8) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            sum[0] += p[2], sum[1] += p[1], sum[2] += p[0], weight += p[3];
        }
    cairo_surface_destroy(s);
    const Color mean = weight > 0 ? Color(sum[0] / weight, sum[1] / weight, sum[2] / weight) : col::white;
    if (x1 < 0) return {0, 0, double(art.w), double(art.h), mean};
    return {x0 / k, y0 / k, (x1 + 1) / k, (y1 + 1) / k, mean};
}

// A piece's icon as a badge: a disc with a pale ground of the piece's own colour and the piece
// on it, whole if it is compact, or its middle close up if it is a long strip, which would lie
// across its cell as a thin line however it was turned.
constexpr int kBadge = 150;
constexpr double kLongStrip = 2.2;

// A bun's icon stands up when another bun has nearly its colour (a golden and a yellow one, two
// greens, two seeded greys), so that the two differ in shape at a glance.
bool standsUp(int bun) { return bun == 3 || bun == 11 || bun == 13 || bun == 17; }

ItemArt upright(const ItemArt& art) {
    return {art.h, art.w, [art](cairo_t* cr) {
                cairo_translate(cr, art.h, 0);
                cairo_rotate(cr, kPi / 2);
                art.draw(cr);
            }};
}

void badgeIcon(cairo_t* cr, const ItemArt& art, const Ink& ink) {
    const double c = kBadge / 2.0, r = 70;
    const double iw = ink.x1 - ink.x0, ih = ink.y1 - ink.y0;
    circle(cr, c, c, r);
    paint(cr, ink.mean.lighter(0.75), Shade().dark(0.18).gloss(0.25).noOutline());
    {
        Saved s(cr);
        circle(cr, c, c, r);
        cairo_clip(cr);
        // A long strip fills two thirds of the disc's height; a compact piece fits inside it.
        const double k = iw >= kLongStrip * ih ? 0.66 * 2 * r / ih : 1.6 * r / std::max(iw, ih);
        cairo_translate(cr, c, c);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -(ink.x0 + ink.x1) / 2, -(ink.y0 + ink.y1) / 2);
        OutlineScope ol(OL() / k);
        art.draw(cr);
    }
    circle(cr, c, c, r);
    stroke(cr, ink.mean.ink(), 2 * OL());
}

}  // namespace

void addIcons(Registry& r) {
    for (int c = 0; c <= static_cast<int>(Category::Backgrounds); ++c) {
        const CategoryInfo& info = categoryInfo(static_cast<Category>(c));
        for (int i = 0; i < info.count; ++i) {
            ItemArt art = info.art(i);
            const std::string path = std::string(info.iconPrefix) + std::to_string(i) + ".png";
            if (info.cat == Category::Backgrounds) {
                r.inkIcon(path, kIcon, kIcon, kSceneIconW, kSceneIconH,
                          [art](cairo_t* cr) { backgroundIcon(cr, art); }, kIconMargin, 0, 5.0, 0.7);
            } else if (info.cat == Category::Sauce) {
                // A line of sauce lies across its cell as a thin strip; its icon is a badge.
                const ItemArt badge = sauceIconArt(i);
                r.inkIcon(path, kIcon, kIcon, badge.w, badge.h, badge.draw, kIconMargin, 0);
            } else if (info.cat == Category::Meat) {
                const Ink ink = inkOf(art);
                r.inkIcon(path, kIcon, kIcon, kBadge, kBadge, [art, ink](cairo_t* cr) { badgeIcon(cr, art, ink); },
                          kIconMargin, 0);
            } else if (info.cat == Category::Buns) {
                const ItemArt bun = standsUp(i) ? upright(art) : art;
                r.fillIcon(path, kIcon, kIcon, bun.w, bun.h, bun.draw, kFillMargin, 0, kFillTarget, kBunStretch, 1);
            } else if (info.cat == Category::Veggies) {
                const ItemArt few = veggieIconArt(i);
                r.fillIcon(path, kIcon, kIcon, few.w, few.h, few.draw, kFillMargin, kMaxTilt, kFillTarget,
                           kMaxStretch, 1);
            } else if (info.cat == Category::Extras) {
                r.fillIcon(path, kIcon, kIcon, art.w, art.h, art.draw, kFillMargin, kMaxTilt, kFillTarget,
                           kToyStretch, 1);
            } else if (info.cat == Category::Sides) {
                r.fillIcon(path, kIcon, kIcon, art.w, art.h, art.draw, kFillMargin, kMaxTilt, kFillTarget,
                           kSideStretch, 1);
            } else {
                // A plate fills its icon as it is.
                r.inkIcon(path, kIcon, kIcon, art.w, art.h, art.draw, kIconMargin, kMaxTilt);
            }
        }
    }
    // The chooser shows each kind raw, as it first appears on the fork, slightly tilted so that
    // it fills its card.
    for (int kind = 0; kind < 6; ++kind)
        r.inkIcon("other/icon_hotdog/hotdog" + std::to_string(kind) + ".png", 170, 110, kSausageW, kSausageH,
                  [kind](cairo_t* cr) { drawSausage(cr, kind, 0); }, 4.0, 0.4, 6.0);
}

}  // namespace assetgen
