// Drawing helpers shared by the extras and the sides: shapes painted with a pattern inside.
#pragma once

#include "Toolkit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Paints a path with a pattern clipped inside it: the base colour, the pattern, then the house
// shading (darker below, a soft gloss) over both, then the outline.
template <typename PathFn, typename PatternFn>
inline void patterned(cairo_t* cr, PathFn path, const Color& base, PatternFn pattern, const Shade& shade = Shade()) {
    path();
    fill(cr, base);
    {
        Saved s(cr);
        path();
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        cairo_clip(cr);
        pattern();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        const Color d = base.darker(0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.35, d.r, d.g, d.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 1.0, d.r, d.g, d.b, shade.shadow);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        const double hx = x0 + (x1 - x0) * shade.hlX, hy = y0 + (y1 - y0) * shade.hlY;
        g = cairo_pattern_create_radial(hx, hy, 0, hx, hy, std::max(x1 - x0, y1 - y0) * shade.hlSize);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, shade.highlight * 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    path();
    stroke(cr, shade.hasOutlineColor ? shade.outlineColor : base.ink(), OL() * shade.outline);
}

// Diagonal stripes of colour c across the box (x0, y0) - (x1, y1), `step` wide, leaning by `slope`
// (for use inside a clip).
inline void stripesClip(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double slope,
                        const Color& c) {
    for (double x = x0 - (y1 - y0) * std::fabs(slope) - step; x < x1 + step; x += 2 * step) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + step, y1);
        cairo_line_to(cr, x + step + (y1 - y0) * slope, y0);
        cairo_line_to(cr, x + (y1 - y0) * slope, y0);
        cairo_close_path(cr);
    }
    fill(cr, c);
}

}  // namespace assetgen
