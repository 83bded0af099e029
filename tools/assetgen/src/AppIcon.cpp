/*
 * Draws the desktop icon in the units of a 512 box and rasterises that drawing afresh for each
 * size. writeAppIcons walks appIconSizes, wraps drawAppIcon in a temporary Asset that never enters
 * the Registry, and hands the rendered surface to writePicture. drawAppIcon paints back to front:
 * the tile, then stars and fire when detailed, and the hot dog last.
 */
#include "AppIcon.h"

#include "Output.h"
#include "Registry.h"
#include "families/Families.h"

#include <cstdio>

namespace assetgen {

namespace {

// The icon is drawn in a 512 × 512 box and scaled to each size.
constexpr int kBox = kAppIconBox;

void tile(cairo_t* cr) {
    roundedRect(cr, 12, 12, kBox - 24, kBox - 24, 104);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, kBox - 12);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.16, 0.20, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.42, 0.30, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.98, 0.58, 0.28);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, col::outline, OL() * 1.6);
}

void sky(cairo_t* cr) {
    // The seed comes from a fixed name, not from the size, so the detailed sizes share one pattern
    // of stars.
    Rng rng(seedOf("app-icon-stars"));
    for (int i = 0; i < 9; ++i) {
        star(cr, rng.range(60, kBox - 60), rng.range(50, 150), rng.range(7, 12), 4, 5);
        fill(cr, Color::hex(0xFFF3B8), 0.9);
    }
}

}  // namespace

// Small sizes show the mascot alone, large enough to read; from 32 pixels the campfire glows
// beneath it.
void drawAppIcon(cairo_t* cr, bool detailed) {
    tile(cr);
    if (detailed) {
        sky(cr);
        drawFitted(cr, 136, 292, 240, 200, kCampfireW, kCampfireH, drawCampfire);
        drawFitted(cr, 186, 214, 140, 226, kFireW, kFireH, [](cairo_t* c) { drawFlames(c, 3); });
        bunnedHotdog(cr, kBox / 2.0, 212, 0.9);
    } else {
        bunnedHotdog(cr, kBox / 2.0, kBox / 2.0 + 10, 1.02);
    }
}

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool writeAppIcons(const std::string& iconsDir, const std::string& name) {
    bool ok = true;
    for (int size : appIconSizes()) {
        Asset a;
        a.kind = Asset::Kind::Icon;
        a.w = a.h = size;
        a.srcW = a.srcH = kBox;
        a.iconMargin = 0;
        a.outline = 5.0;
        // render draws the outline max(5, minOutlinePx × 512 / size) units wide: at 16 pixels that
        // is 1.0 × 32 = 32 units, one pixel; at 256 the 5 units win over 2.8 and give 2.5 pixels.
        a.minOutlinePx = size <= 24 ? 1.0 : 1.4;
        const bool detailed = size >= 32;
        a.draw = [detailed](cairo_t* cr) { drawAppIcon(cr, detailed); };
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::string path = iconsDir + "/hicolor/" + dim + "/apps/" + name + ".png";
        cairo_surface_t* s = render(a);
        if (!writePicture(s, path)) {
            // A failed size is reported and remembered, and the remaining sizes are still tried.
            std::fprintf(stderr, "assetgen: cannot write the icon %s\n", path.c_str());
            ok = false;
        }
        cairo_surface_destroy(s);
    }
    return ok;
}

}  // namespace assetgen
