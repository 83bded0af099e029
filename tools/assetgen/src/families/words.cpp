// The words the game shows as pictures: the chooser's title, the bite banner, and the word
// buttons of the home screen and the gallery. Large, rounded, outlined letters.
#include "Families.h"
#include "Text.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using Icon = std::function<void(cairo_t*, double cx, double cy, double r)>;

// A pill-shaped button with word art and, optionally, a little picture at its left.
void wordButton(cairo_t* cr, double w, double h, const Color& c, const std::string& text,
                const Icon& icon, double textSize) {
    // The body below stops 6 short of the bottom edge, which leaves room for this shadow. Corner
    // radii are half the height, so the ends of the pill are half circles.
    dropShadow(cr, w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 6, 0.25);
    roundedRect(cr, 4, 4, w - 8, h - 10, (h - 10) / 2);
    paint(cr, c, Shade().dark(0.35).gloss(0).ink(c.darker(0.6)));
    roundedRect(cr, 11, 10, w - 22, h - 22, (h - 22) / 2);
    stroke(cr, col::white, 3, 0.75);
    ellipse(cr, w / 2, h * 0.27, w * 0.4, h * 0.14);
    fill(cr, col::white, 0.3);
    double left = 16;
    // An empty std::function counts as false, so a button without an icon keeps the full text
    // width. At h = 100 the icon has r = 27 and its centre at x = 51, and the text starts at 84.
    if (icon) {
        const double r = (h - 10) * 0.3;
        icon(cr, 16 + r + 8, (h - 6) / 2, r);
        left = 16 + 2 * r + 14;
    }
    WordStyle st;
    st.top = col::white;
    st.bottom = Color::hex(0xFFF1C4);
    st.ink = c.darker(0.6);
    st.rim = false;
    st.outline = 0.12;
    st.gloss = 0;
    // The text is centred in the space that is left, not on the button: for the 250 wide button
    // with an icon that is x = 159 with a width of 150.
    wordArt(cr, text, (left + w - 16) / 2, (h - 6) / 2, textSize, w - 16 - left);
}

void playIcon(cairo_t* cr, double cx, double cy, double r) {
    // The tip reaches r to the right but the back only 0.7 r to the left, which keeps the weight
    // of the triangle near cx.
    roundedPolygon(cr, {{cx - r * 0.7, cy - r}, {cx + r, cy}, {cx - r * 0.7, cy + r}}, r * 0.25);
    paint(cr, col::white, Shade().gloss(0).dark(0.1).ink(Color::hex(0x1E6B2A)));
}

void heartIcon(cairo_t* cr, double cx, double cy, double r) {
    heart(cr, cx, cy, r * 2.1);
    paint(cr, Color::hex(0xFF3B6B), Shade().gloss(0.6).ink(Color::hex(0x6A0A2A)));
}

void gamesIcon(cairo_t* cr, double cx, double cy, double r) {
    // A little game pad.
    roundedRect(cr, cx - r * 1.05, cy - r * 0.6, r * 2.1, r * 1.2, r * 0.55);
    paint(cr, col::white, Shade().gloss(0).dark(0.1).ink(Color::hex(0x4A2A8A)));
    // Both bars of the cross go into one path and are filled together.
    roundedRect(cr, cx - r * 0.75, cy - r * 0.1, r * 0.6, r * 0.2, r * 0.06);
    roundedRect(cr, cx - r * 0.55, cy - r * 0.3, r * 0.2, r * 0.6, r * 0.06);
    fill(cr, Color::hex(0x4A2A8A));
    circle(cr, cx + r * 0.45, cy - r * 0.12, r * 0.14);
    fill(cr, Color::hex(0xFF3B6B));
    circle(cr, cx + r * 0.7, cy + r * 0.15, r * 0.14);
    fill(cr, Color::hex(0x2E9BF0));
}

void pencilIcon(cairo_t* cr, double cx, double cy, double r) {
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    // The pencil is built lying flat with its tip to the right. As y grows downwards, the negative
    // turn makes it point up and to the right.
    cairo_rotate(cr, -kPi / 4);
    roundedPolygon(cr, {{-r * 1.1, -r * 0.32}, {r * 0.6, -r * 0.32}, {r * 1.15, 0}, {r * 0.6, r * 0.32}, {-r * 1.1, r * 0.32}}, r * 0.1);
    paint(cr, Color::hex(0xFFD23A), Shade().gloss(0.4).ink(Color::hex(0x7A4A00)));
    // The pink end is painted over the yellow body, so it has to come second.
    roundedRect(cr, -r * 1.1, -r * 0.32, r * 0.35, r * 0.64, r * 0.12);
    paint(cr, Color::hex(0xFF7BAC), Shade().gloss(0.3).ink(Color::hex(0x7A4A00)));
}

void checkIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.8, cy);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.7);
    inkedStroke(cr, col::white, r * 0.45, Shade().flat().ink(Color::hex(0x1E6B2A)));
}

// A banner: a wide rounded ribbon with word art on it.
void banner(cairo_t* cr, double w, double h, const Color& c, const std::string& text, double size) {
    // Draws the two tails before the ribbon, which then covers their inner ends. At h = 120 a tail
    // runs from 4 to 108 and the ribbon starts at 54; the notch reaches 42, so it stays visible.
    for (int side = 0; side < 2; ++side) {
        Saved s(cr);
        // Maps x to w - x, so the same points give the right-hand tail. Saved undoes the mirroring
        // before the text is drawn.
        if (side) { cairo_translate(cr, w, 0); cairo_scale(cr, -1, 1); }
        roundedPolygon(cr, {{4, h * 0.3}, {h * 0.9, h * 0.3}, {h * 0.9, h - 6}, {4, h - 6}, {h * 0.35, h * 0.64}}, 5);
        paint(cr, c.darker(0.25), Shade().gloss(0));
    }
    roundedRect(cr, h * 0.45, 6, w - h * 0.9, h * 0.78, h * 0.3);
    paint(cr, c, Shade().dark(0.3).gloss(0.3).hl(0.5, 0.1, 0.5));
    WordStyle st;
    st.top = Color::hex(0xFFF27A);
    st.bottom = Color::hex(0xFFB020);
    st.ink = Color::hex(0x5A1A08);
    // 6 + 0.39 h is the middle of the ribbon, whose top is at 6 and whose height is 0.78 h. The
    // text width is 0.3 h less than the ribbon's, which leaves a margin at both ends.
    wordArt(cr, text, w / 2, 6 + h * 0.39, size, w - h * 1.2);
}

}  // namespace

// For the banner and the buttons the size appears twice, once for the picture and once for the
// drawing call. Change both together, or the drawing will be cut off or leave a gap.
void addWords(Registry& r) {
    r.picture("UI/chooseahotdog@2x.png", 600, 110, [](cairo_t* cr) {
        WordStyle st;
        st.top = Color::hex(0xFFE14D);
        st.bottom = Color::hex(0xFF6A00);
        st.ink = Color::hex(0x6A1E05);
        // Centred at 300, a width of 580 leaves 10 free on either side.
        wordArt(cr, "Choose a hot dog!", 300, 57, 72, 580, st);
    });
    r.picture("UI/bite@2x.png", 660, 120, [](cairo_t* cr) {
        banner(cr, 660, 120, Color::hex(0xE63E6D), "Tap to take a bite!", 56);
    });
    r.picture("UI/btn_start@2x.png", 250, 100, [](cairo_t* cr) {
        wordButton(cr, 250, 100, Color::hex(0x3CC35B), "Start", playIcon, 54);
    });
    r.picture("UI/btn_myfav@2x.png", 230, 84, [](cairo_t* cr) {
        wordButton(cr, 230, 84, Color::hex(0xFF5C9A), "My Favorites", heartIcon, 30);
    });
    r.picture("UI/btn_moregames@2x.png", 230, 84, [](cairo_t* cr) {
        wordButton(cr, 230, 84, Color::hex(0x8E5BE8), "More Games", gamesIcon, 30);
    });
    r.picture("UI/btn_edit@2x.png", 170, 80, [](cairo_t* cr) {
        wordButton(cr, 170, 80, Color::hex(0xFF9624), "Edit", pencilIcon, 38);
    });
    r.picture("UI/btn_done@2x.png", 170, 80, [](cairo_t* cr) {
        wordButton(cr, 170, 80, Color::hex(0x3CC35B), "Done", checkIcon, 38);
    });
}

}  // namespace assetgen
