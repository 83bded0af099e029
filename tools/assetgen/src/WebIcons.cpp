#include "WebIcons.h"

#include "AppIcon.h"
#include "Output.h"
#include "Registry.h"
#include "Toolkit.h"
#include "families/Families.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTurnW = 640, kTurnH = 360;

Asset iconAsset(int size, DrawFn draw) {
    Asset a;
    a.kind = Asset::Kind::Icon;
    a.w = a.h = size;
    a.srcW = a.srcH = kAppIconBox;
    a.iconMargin = 0;
    a.outline = 5.0;
    a.minOutlinePx = size <= 32 ? 1.0 : 1.4;
    a.draw = std::move(draw);
    return a;
}

// The maskable icon: the night-to-fire sky to every edge, the icon shrunk into the safe zone
// (the inner 80 % circle), corners and all.
void drawMaskable(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kAppIconBox, kAppIconBox);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kAppIconBox);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.16, 0.20, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.42, 0.30, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.98, 0.58, 0.28);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The tile's corners too: its half diagonal within the safe circle's radius (40 % of the side).
    const double k = 0.56, shift = kAppIconBox * (1 - k) / 2;
    cairo_save(cr);
    cairo_translate(cr, shift, shift);
    cairo_scale(cr, k, k);
    drawAppIcon(cr, true);
    cairo_restore(cr);
}

// A tablet of w × h centred on (cx, cy): a dark frame, a light screen, the mascot on it.
void tablet(cairo_t* cr, double cx, double cy, double w, double h, double alpha) {
    const double r = std::min(w, h) * 0.12;
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, r);
    fill(cr, Color::hex(0x2B2F3A), alpha);
    const double border = std::min(w, h) * 0.08;
    roundedRect(cr, cx - w / 2 + border, cy - h / 2 + border, w - 2 * border, h - 2 * border, r * 0.4);
    fill(cr, Color::hex(0xFFF3D6), alpha);
    if (alpha >= 1) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        const double s = (std::max(w, h) - 2 * border) / 520.0;
        if (h > w) cairo_rotate(cr, -kPi / 2);  // upright: the game lies on its side
        bunnedHotdog(cr, 0, 0, s);
        cairo_restore(cr);
    }
}

// The arrow turning the tablet: a quarter circle clockwise with its head.
void turnArrow(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, -kPi * 0.85, -kPi * 0.15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, Color::hex(0xF28A2E), radius * 0.22);
    const double a = -kPi * 0.15, hx = cx + radius * std::cos(a), hy = cy + radius * std::sin(a);
    const double head = radius * 0.42;
    cairo_move_to(cr, hx + head * 0.55, hy - head * 0.35);
    cairo_line_to(cr, hx + head * 0.10, hy + head * 0.75);
    cairo_line_to(cr, hx - head * 0.70, hy - head * 0.05);
    cairo_close_path(cr);
    fill(cr, Color::hex(0xF28A2E));
}

void drawTurn(cairo_t* cr) {
    tablet(cr, 150, 190, 150, 240, 1.0);
    turnArrow(cr, 320, 130, 70);
    tablet(cr, 490, 190, 240, 150, 1.0);
}

// The page held upright, as the web app's narrow screenshot: the turn picture on its light card
// over the page's blue (index.html's #turn), in a phone's shape.
constexpr int kNarrowW = 720, kNarrowH = 1280;
void drawNarrowScreenshot(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0x2a / 255.0, 0x33 / 255.0, 0x73 / 255.0);
    cairo_paint(cr);
    const double cardW = kNarrowW * 0.86, pad = kNarrowW * 0.04, k = (cardW - 2 * pad) / kTurnW;
    const double cardH = kTurnH * k + 2 * pad, x = (kNarrowW - cardW) / 2, y = (kNarrowH - cardH) / 2, r = kNarrowW * 0.06;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + cardW - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + cardW - r, y + cardH - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + cardH - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0xf8 / 255.0, 0xe8 / 255.0);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x + pad, y + pad);
    cairo_scale(cr, k, k);
    drawTurn(cr);
    cairo_restore(cr);
}

bool write(const Asset& a, const std::string& path) {
    cairo_surface_t* s = render(a);
    const bool ok = writePicture(s, path);
    cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

bool writeWebIcons(const std::string& dir) {
    bool ok = true;
    ok &= write(iconAsset(192, [](cairo_t* cr) { drawAppIcon(cr, true); }), dir + "/icon-192.png");
    ok &= write(iconAsset(512, [](cairo_t* cr) { drawAppIcon(cr, true); }), dir + "/icon-512.png");
    ok &= write(iconAsset(512, drawMaskable), dir + "/icon-maskable-512.png");
    ok &= write(iconAsset(32, [](cairo_t* cr) { drawAppIcon(cr, true); }), dir + "/favicon-32.png");
    Asset turn;
    turn.kind = Asset::Kind::Picture;
    turn.w = kTurnW;
    turn.h = kTurnH;
    turn.draw = drawTurn;
    ok &= write(turn, dir + "/turn.png");
    Asset narrow;
    narrow.kind = Asset::Kind::Picture;
    narrow.w = kNarrowW;
    narrow.h = kNarrowH;
    narrow.draw = drawNarrowScreenshot;
    ok &= write(narrow, dir + "/screenshot-narrow.png");
    return ok;
}

}  // namespace assetgen
