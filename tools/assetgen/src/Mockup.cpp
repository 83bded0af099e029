/*
 * Composes a still of one game screen from the registered pictures and writes it as a picture
 * file. writeMockup builds a Screen, picks a branch by name, paints back to front and saves, so
 * the order of the calls is the stacking order. Many positions are computed from picture sizes,
 * which Screen learns by rendering the picture at 1x; it keeps that surface for the drawing that
 * follows. A path missing from the registry throws std::runtime_error instead of returning false.
 */
#include "Mockup.h"

#include "Output.h"
#include "Text.h"
#include "Toolkit.h"
#include "families/Families.h"

#include <cairo-ft.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// A screen in the game's coordinates: origin at the bottom left, y up; pictures are placed by
// their centre unless told otherwise.
class Screen {
public:
    // Keeps a reference to reg, which must outlive the Screen. The black ground makes the canvas
    // opaque, so spots no picture covers come out black.
    Screen(const Registry& reg, int w, int h) : reg_(reg), w_(w), h_(h) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    ~Screen() {
        // The cache owns the rendered surfaces: callers must not destroy what pic returns, and a
        // Screen is passed by reference because a copy would release them a second time.
        for (auto& [k, s] : cache_) cairo_surface_destroy(s);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    double W() const { return w_; }
    double H() const { return h_; }
    cairo_t* cr() { return cr_; }

    // The size is the unscaled one at 1x. Asking for it renders the picture on first use and
    // throws if the path is unknown.
    int width(const std::string& p) { return cairo_image_surface_get_width(pic(p)); }
    int height(const std::string& p) { return cairo_image_surface_get_height(pic(p)); }

    // Draws picture p with its anchor point (ax, ay) at (x, y), scaled.
    void put(const std::string& p, double x, double y, double sx = 1, double sy = 1, double ax = 0.5, double ay = 0.5) {
        cairo_surface_t* s = pic(p);
        const double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
        Saved saved(cr_);
        // Cairo's y runs down, hence h_ - y. The scaling stands between the two moves, so the
        // anchor stays on (x, y) at any scale. The anchor counts from the picture's bottom: ay = 0
        // shifts the picture up by its full height, setting its bottom edge on y.
        cairo_translate(cr_, x, h_ - y);
        cairo_scale(cr_, sx, sy);
        cairo_translate(cr_, -ax * pw, -(1 - ay) * ph);
        cairo_set_source_surface(cr_, s, 0, 0);
        cairo_paint(cr_);
    }
    bool save(const std::string& out) { return writePicture(surface_, out); }

private:
    cairo_surface_t* pic(const std::string& p) {
        auto it = cache_.find(p);
        if (it != cache_.end()) return it->second;
        const Asset* a = reg_.find(p);
        if (!a) throw std::runtime_error("no picture " + p);
        return cache_[p] = render(*a);
    }
    const Registry& reg_;
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// Centres the button one full width from the left and one full height below the top, which leaves
// half a button of space at both edges.
void soundSwitch(Screen& s) {
    const std::string on = "UI/btn_on@2x.png";
    s.put(on, s.width(on), s.H() - s.height(on));
}

// The layers share the screen's centre and stack as plate, bun, hot dog; a negative bun leaves
// that layer out.
void dish(Screen& s, int plate, int bun, int kind) {
    const double cx = s.W() / 2, cy = s.H() / 2;
    s.put("decorate/plates/plate" + std::to_string(plate) + ".png", cx, cy);
    if (bun >= 0) s.put("decorate/buns/buns" + std::to_string(bun) + ".png", cx, cy);
    s.put("other/hotdog/hotdog" + std::to_string(kind) + "_.png", cx, cy);
}

// x is the left end of the text and y its baseline, not a centre as in put.
void label(Screen& s, const std::string& text, double x, double y, double size) {
    // White, like the game's labels.
    cairo_t* cr = s.cr();
    Saved saved(cr);
    cairo_set_font_face(cr, roundedFace());
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, s.H() - y);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, text.c_str());
}

void grill(Screen& s, bool cooking) {
    const double W = s.W(), H = s.H();
    s.put("UI/cook_background@2x.jpg", W / 2, H / 2);
    soundSwitch(s);
    s.put("other/campfire.png", W / 2 - 50, H / 3, 0.75, 0.75);
    const std::string fire = "other/fire/fire_0.png";
    const double fx = W / 2 - 50, fy = s.height("other/campfire.png") / 3.0 * 2 - 50;
    s.put(fire, fx, fy, 0.75, 0.75);
    const std::string fork = "other/fork.png";
    const double fw = s.width(fork), fh = s.height(fork);
    double x = fw / 2, y = H / 2;
    if (cooking) {  // the hot dog held in the middle of the flames
        // The fork's right edge meets the flames' centre line and its top edge lies 40 above their
        // centre. The hot dog goes to the fork's top right corner, 5 in from the right, so here it
        // lands at (fx - 5, fy + 40).
        x = fx - fw / 2;
        y = fy - fh / 2 + 40;
    }
    s.put(fork, x, y);
    s.put(cooking ? "other/hotdog/hotdog1/hotdog1_3.png" : "other/hotdog/hotdog0/hotdog0_0.png",
          x - fw / 2 + fw - 5, y - fh / 2 + fh, 0.3, 0.3);
    // The in-fire test area, outlined.
    const double gw2 = s.width(fire) / 2.0, gh2 = s.height(fire) / 2.0;
    cairo_t* cr = s.cr();
    // Cairo wants the top edge, so in game coordinates the box runs from fy - gh2 + 50 up to fy +
    // gh2 + 20. It is measured from the unscaled fire picture, not from the 0.75 copy drawn above.
    cairo_rectangle(cr, fx - gw2 + 10, H - (fy + gh2 + 20), 2 * gw2 - 20, 2 * gh2 - 30);
    stroke(cr, Color(1, 1, 1), 2, 0.5);
    if (cooking) {
        const std::string next = "UI/btn_next@2x.png";
        s.put(next, W - s.width(next), H / 4);
    }
}

}  // namespace

bool writeMockup(const Registry& reg, const std::string& name, int w, int h, const std::string& out) {
    Screen s(reg, w, h);
    // Doubles keep the fractions in the layout: for h = 750, H / 8 * 5 is 468.75, where integers
    // would give 465.
    const double W = w, H = h;
    if (name == "home") {
        s.put("UI/startPage 1136x768.jpg", W / 2, H / 2);
        const std::string st = "UI/btn_start@2x.png", fav = "UI/btn_myfav@2x.png", more = "UI/btn_moregames@2x.png";
        s.put(st, W / 2, 1.5 * s.height(st));
        s.put(fav, s.width(fav), 2.5 * s.height(fav));
        s.put(more, W - s.width(more), 2.5 * s.height(more));
    } else if (name == "loading") {
        s.put("loading/loading_1136x768.jpg", W / 2, H / 2);
    } else if (name == "chooser") {
        s.put("UI/default_background@2x.jpg", W / 2, H / 2);
        soundSwitch(s);
        s.put("UI/chooseahotdog@2x.png", W / 2, H / 4);
        const std::string b = "UI/btn_catergory@2x.png";
        const double bw = s.width(b), bh = s.height(b);
        for (int i = 0; i < 6; ++i) {
            // i % 3 is the column and i / 3 the row, counted upwards because y is up, so 0 to 2
            // form the lower row. Button 4 lands at x = W / 2 - 396 + 2 * bw, y = H / 2 - 210 + 3
            // * bh.
            const double x = W / 2 - 396 + bw * (i % 3 + 1), y = H / 2 - 210 + 1.5 * bh * (i / 3 + 1);
            s.put(b, x, y);
            if (i == 1) s.put("UI/btn_catergory@2x_h.png", x, y);
            s.put("other/icon_hotdog/hotdog" + std::to_string(i) + ".png", x, y);
        }
        const std::string next = "UI/btn_next@2x.png";
        s.put(next, W - s.width(next), H / 4);
    } else if (name == "grill" || name == "cooking") {
        grill(s, name == "cooking");
    } else if (name == "decorate" || name == "dish") {
        s.put("UI/default_background@2x.jpg", W / 2, H / 2);
        dish(s, 0, 0, 0);
        s.put("decorate/meat/meat0.png", W / 2, H / 2);
        s.put("decorate/sauce/sauce0.png", W / 2, H / 2);
        s.put("decorate/sides/sides0.png", 0, H / 4, 1, 1, 0, 0);
        // The grid window of icons, four columns of nominal 126 × 128 cells.
        const double gx = W / 2 - 252, gy = H / 8 * 5 + 192;
        // The dish screen differs from decorate only in having no grid, hence its zero rounds.
        for (int i = 0; i < (name == "decorate" ? 12 : 0); ++i) {
            // The grid of 504 × 384 is centred on (W / 2, H / 8 * 5) and fills from the top left:
            // i = 5, column 1 of row 1, gives cx = W / 2 - 63 and cy = H / 8 * 5.
            const double cx = gx + 63 + (i % 4) * 126, cy = gy - 64 - (i / 4) * 128;
            s.put("UI/unit_bg@2x.png", cx, cy);
            s.put("icons/icon_plates/icon_plate" + std::to_string(i) + ".png", cx, cy);
        }
        const char* tabs[4] = {"UI/btn_plates@2x.png", "UI/btn_buns@2x.png", "UI/btn_meats&cheeses@2x.png", "UI/btn_sauces@2x.png"};
        // Four slots of 164 make 656, twice 328, so the row is centred; the anchor (0, 0) places
        // each tab by its bottom left corner.
        for (int i = 0; i < 4; ++i) s.put(tabs[i], W / 2 - 328 + i * 164, H / 4 - 38.5, 1, 1, 0, 0);
        const std::string reset = "UI/btn_reset@2x.png", pre = "UI/btn_pre@2x.png", next = "UI/btn_next@2x.png";
        s.put(reset, W - s.width(reset), H - s.height(reset));
        s.put(pre, s.width(pre), H / 4);
        s.put(next, W - s.width(pre), H / 4);
        soundSwitch(s);
    } else if (name == "result") {
        s.put("decorate/background/background2.jpg", W / 2, H / 2);
        dish(s, 1, 1, 2);
        s.put("decorate/extras/extras1.png", W / 2 + 120, H / 2 + 60);
        const std::string bite = "UI/bite@2x.png";
        s.put(bite, W / 2, H - s.height(bite));
        soundSwitch(s);
        const std::string pre = "UI/btn_pre@2x.png";
        s.put(pre, s.width(pre), H / 4);
        // Each button's centre lies 3 * i + 1 of its own widths right of W / 4: one, four and
        // seven widths.
        const char* acts[3] = {"UI/btn_save@2x.png", "UI/btn_favorite@2x.png", "UI/btn_new@2x.png"};
        // The action menu stands a quarter of the width in; the buttons are placed inside it.
        for (int i = 0; i < 3; ++i) s.put(acts[i], W / 4 + s.width(acts[i]) / 2.0 * (6 * i + 2), H / 4);
    } else if (name == "gallery") {
        s.put("UI/default_background@2x.jpg", W / 2, H / 2);
        const std::string bar = "UI/bar@2x.png", home = "UI/btn_home@2x.png", edit = "UI/btn_edit@2x.png";
        s.put(bar, W / 2, H - s.height(bar) / 2.0, 1.5, 1.0);
        s.put(home, s.width(home) / 2.0, H - s.height(home));
        s.put(edit, W - s.width(edit) / 2.0, H - s.height(home));
        // Title: "My Favorites", 45 points, top-left aligned, its centre at (W/2, H − its height).
        label(s, "My Favorites", W / 2 - 135, H - 52 - 14, 45);
        for (int i = 0; i < 3; ++i) {
            // At W = 1136 the frames start at 142, 456 and 770, each 284 wide with 30 between
            // them. The X is centred 28 in from a frame's top right corner.
            cairo_rectangle(s.cr(), W / 8 + i * (W / 4 + 30), H - (H / 8 * 3 + H / 5 + 60), W / 4, H / 5);
            fill(s.cr(), Color(1, 1, 1));
            s.put("UI/X@2x.png", W / 8 + i * (W / 4 + 30) + W / 4 - 28, H / 8 * 3 + H / 5 + 60 - 28);
        }
    } else if (name == "dialog") {
        s.put("UI/default_background@2x.jpg", W / 2, H / 2);
        const std::string panel = "Pop_up/popup.png", yes = "Pop_up/ui02_btn_yes.png", no = "Pop_up/ui02_btn_no.png";
        const double pw = s.width(panel), ph = s.height(panel), x0 = W / 2 - pw / 2, y0 = H / 2 - ph / 2;
        s.put(panel, W / 2, H / 2);
        // (x0, y0) is the panel's bottom left corner. Both buttons rest 20 above the panel's
        // bottom, each centred one button width in from its side.
        s.put(no, x0 + s.width(no), y0 + s.height(no) / 2.0 + 20);
        s.put(yes, x0 + pw - s.width(yes), y0 + s.height(yes) / 2.0 + 20);
        // The baselines lie 55 and 100 below the panel's top, a line step of 45 for text of size
        // 35.
        label(s, " Are you sure you want to exit", x0 + 20, y0 + ph - 20 - 35, 35);
        label(s, "the game?", x0 + 20, y0 + ph - 20 - 80, 35);
    } else {
        return false;
    }
    return s.save(out);
}

}  // namespace assetgen
