// The question dialog: a friendly panel dark enough for its white question text, and the yes
// and no buttons along its bottom.
#include "Families.h"
#include "Text.h"

namespace assetgen {

namespace {

void answerButton(cairo_t* cr, const Color& c, const std::string& word) {
    const double w = 150, h = 80;
    dropShadow(cr, w / 2, h / 2 + 4, w / 2 - 6, h / 2 - 8, 0.3);
    roundedRect(cr, 5, 5, w - 10, h - 12, 26);
    paint(cr, c, Shade().dark(0.35).gloss(0).ink(c.darker(0.6)));
    roundedRect(cr, 11, 11, w - 22, h - 24, 20);
    stroke(cr, col::white, 3, 0.7);
    ellipse(cr, w / 2, 22, w * 0.36, 9);
    fill(cr, col::white, 0.3);
    WordStyle st;
    st.top = col::white;
    st.bottom = Color::hex(0xFFF4D0);
    st.ink = c.darker(0.6);
    st.rim = false;
    st.outline = 0.12;
    st.gloss = 0;
    wordArt(cr, word, w / 2, (h - 7) / 2, 44, w - 34, st);
}

}  // namespace

void addPopup(Registry& r) {
    r.picture("Pop_up/popup.png", 640, 400, [](cairo_t* cr) {
        const Color rim = Color::hex(0xFFB13B), body = Color::hex(0x3F5FC8);
        // The question text starts 20 points in from every edge, so the rim stays narrower.
        dropShadow(cr, 320, 210, 318, 190, 0.35);
        roundedRect(cr, 4, 4, 632, 390, 44);
        paint(cr, rim, Shade().dark(0.3).gloss(0.35).ink(Color::hex(0x7A3A00)));
        roundedRect(cr, 13, 13, 614, 372, 36);
        paint(cr, body, Shade().dark(0.35).gloss(0.0).line(0.7));
        // Soft dots in the lower corners keep the panel playful without touching the text.
        for (Pt p : {Pt{34, 364}, Pt{606, 364}}) {
            circle(cr, p.x, p.y, 8);
            fill(cr, col::white, 0.25);
        }
        roundedRect(cr, 13, 13, 614, 70, 36);
        fill(cr, col::white, 0.07);
    });
    r.picture("Pop_up/ui02_btn_yes.png", 150, 80, [](cairo_t* cr) { answerButton(cr, Color::hex(0x3CC35B), "Yes"); });
    r.picture("Pop_up/ui02_btn_no.png", 150, 80, [](cairo_t* cr) { answerButton(cr, Color::hex(0xF0464B), "No"); });
}

}  // namespace assetgen
