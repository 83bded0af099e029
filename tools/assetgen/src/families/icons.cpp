// Icons: small, clear versions of their pictures, drawn by the same functions (112 × 112 for
// the catalogue; 170 × 110 for the chooser's hot dogs). What the drawing inks is fitted to the
// icon, so an icon fills about three quarters of its 126-point grid cell; long things (buns,
// sauces, sausages, rows of slices) are tilted to rise to the right, so they fill the square
// instead of lying across it as a thin strip.
#include "Families.h"

#include <string>

namespace assetgen {

namespace {

constexpr int kIcon = 112;
// 7 pixels around the ink: 98 of the cell's 126 points, 78 %.
constexpr double kIconMargin = 7;
constexpr double kMaxTilt = 0.62;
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
            } else {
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
