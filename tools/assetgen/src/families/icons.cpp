// Icons: small, clear versions of their pictures, drawn by the same functions, scaled to fit and
// centred (112 × 112 for the catalogue; up to 170 × 110 for the chooser's hot dogs).
#include "Families.h"

#include <string>

namespace assetgen {

namespace {

constexpr int kIcon = 112;

// A background's icon: the scene in a rounded frame, so it reads as "a picture".
void backgroundIcon(cairo_t* cr, const ItemArt& art) {
    const double w = art.w, h = art.h, r = h * 0.1;
    Saved s(cr);
    roundedRect(cr, 0, 0, w, h, r);
    cairo_save(cr);
    cairo_clip(cr);
    art.draw(cr);
    cairo_restore(cr);
    roundedRect(cr, 0, 0, w, h, r);
    // About 2.5 icon pixels: the scene is drawn about 104 pixels wide.
    stroke(cr, Color::hex(0x6B4A2A), 2.5 * art.w / 104.0);
}

}  // namespace

void addIcons(Registry& r) {
    for (int c = 0; c <= static_cast<int>(Category::Backgrounds); ++c) {
        const CategoryInfo& info = categoryInfo(static_cast<Category>(c));
        for (int i = 0; i < info.count; ++i) {
            ItemArt art = info.art(i);
            DrawFn draw = art.draw;
            if (info.cat == Category::Backgrounds)
                draw = [art](cairo_t* cr) { backgroundIcon(cr, art); };
            const bool scene = info.cat == Category::Backgrounds;
            r.icon(std::string(info.iconPrefix) + std::to_string(i) + ".png", kIcon, kIcon, art.w, art.h, draw,
                   5.0, scene ? 4.0 : 6.0, scene ? 0.7 : 2.4);
        }
    }
    // The chooser shows each kind raw, as it first appears on the fork.
    for (int kind = 0; kind < 6; ++kind)
        // Cropped to the sausage itself (the picture keeps room around it for the shadow).
        r.icon("other/icon_hotdog/hotdog" + std::to_string(kind) + ".png", 170, 110, kSausageW - 10, kSausageH - 30,
               [kind](cairo_t* cr) {
                   cairo_translate(cr, -5, -15);
                   drawSausage(cr, kind, 0);
               }, 6.0, 4.0);
}

}  // namespace assetgen
