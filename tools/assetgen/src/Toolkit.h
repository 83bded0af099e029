// The drawing toolkit every picture is made with: colours, a deterministic random source,
// rounded paths, and the house style (soft shading, a highlight, a dark outline).
//
// DOES: build cairo paths and paint them in the game's look; give every picture the same
//       outline weight, scaled for small icons so they stay crisp.
// DOES NOT: know about files, sizes or which picture is which (Registry and the families do).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Color {
    double r = 0, g = 0, b = 0;
    Color() = default;
    constexpr Color(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}
    // From 0xRRGGBB.
    static Color hex(uint32_t v);
    Color mix(const Color& o, double t) const;
    Color lighter(double t) const;   // towards white by t (0..1)
    Color darker(double t) const;    // towards black by t (0..1)
    // The outline colour of a fill: its own hue, very dark, so outlines stay friendly.
    Color ink() const;
};

namespace col {
extern const Color white, black, outline, ketchup, mustard, sky, grass, wood;
}

// Small, fast, fully deterministic random source (splitmix64); the same seed always gives the
// same picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi);     // [lo, hi)
    int integer(int lo, int hi);            // [lo, hi]
private:
    uint64_t state_;
};

// A stable seed from a string (FNV-1a), so each picture gets its own randomness.
uint64_t seedOf(const std::string& s);

// The outline width of the picture being drawn, in its own drawing units. The renderer sets it
// per picture (thicker in drawing units for icons, which are drawn scaled down).
double OL();
class OutlineScope {
public:
    explicit OutlineScope(double width);
    ~OutlineScope();
private:
    double saved_;
};

struct Pt { double x, y; };

void setColor(cairo_t* cr, const Color& c, double alpha = 1.0);

// Paths (each starts a new sub-path; none fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
// A smooth closed curve through the points (Catmull-Rom turned into Bézier segments).
void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// A smooth open curve through the points.
void smoothOpen(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// A round blob: n points on a circle, radius jittered by wobble (fraction of r).
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double wobble, Rng& rng,
          double rotation = 0);
// A star with n points.
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n,
          double rotation = -kPi / 2);
// A heart whose bounding box is centred on (cx, cy) with width w.
void heart(cairo_t* cr, double cx, double cy, double w);
// A closed polygon with rounded corners of radius r.
void roundedPolygon(cairo_t* cr, const std::vector<Pt>& pts, double r);

struct Shade {
    double shadow = 0.30;     // how dark the lower part gets (0 none)
    double highlight = 0.55;  // strength of the soft gloss (0 none)
    double outline = 1.0;     // outline width as a multiple of OL() (0 none)
    bool hasOutlineColor = false;
    Color outlineColor;
    double hlX = 0.32, hlY = 0.25;   // highlight centre as a fraction of the extents
    double hlSize = 0.42;            // highlight radius as a fraction of the extents
    Shade& noOutline() { outline = 0; return *this; }
    Shade& flat() { shadow = 0; highlight = 0; return *this; }
    Shade& line(double m) { outline = m; return *this; }
    Shade& ink(const Color& c) { hasOutlineColor = true; outlineColor = c; return *this; }
    Shade& gloss(double h) { highlight = h; return *this; }
    Shade& dark(double s) { shadow = s; return *this; }
    Shade& hl(double x, double y, double size) { hlX = x; hlY = y; hlSize = size; return *this; }
};

// Paints the current path in the house style: base colour, darker towards the bottom, a soft
// gloss near the top left, then the outline. Consumes the path.
void paint(cairo_t* cr, const Color& base, const Shade& shade = Shade());
// Paints the current path with a plain fill and outline, no shading. Consumes the path.
void paintFlat(cairo_t* cr, const Color& base, double outlineMul = 1.0);
// Fills the current path with colour; consumes it.
void fill(cairo_t* cr, const Color& c, double alpha = 1.0);
// Strokes the current path with round caps and joins; consumes it.
void stroke(cairo_t* cr, const Color& c, double width, double alpha = 1.0);
// A stroke with an outline: a dark wide stroke under a coloured one (for sauce lines, straws).
void inkedStroke(cairo_t* cr, const Color& c, double width, const Shade& shade = Shade());
// A soft round shadow under an object (an ellipse of dark, fading alpha).
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A small glossy white spot (catch-light).
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 0.85);

// Saves and restores cairo state around a scope.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
private:
    cairo_t* cr_;
};

}  // namespace assetgen
