#include "Registry.h"

#include "Toolkit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {
void add(std::map<std::string, Asset>& m, Asset a) {
    const std::string key = a.path;
    if (!m.emplace(key, std::move(a)).second)
        throw std::logic_error("asset registered twice: " + key);
}
}  // namespace

void Registry::picture(const std::string& path, int w, int h, DrawFn draw, double outline) {
    Asset a;
    a.kind = Asset::Kind::Picture;
    a.path = path;
    a.w = w;
    a.h = h;
    a.srcW = w;
    a.srcH = h;
    a.outline = outline;
    a.draw = std::move(draw);
    add(assets_, std::move(a));
}

void Registry::icon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw,
                    double outline, double margin, double minOutlinePx) {
    Asset a;
    a.kind = Asset::Kind::Icon;
    a.path = path;
    a.w = w;
    a.h = h;
    a.srcW = srcW;
    a.srcH = srcH;
    a.outline = outline;
    a.iconMargin = margin;
    a.minOutlinePx = minOutlinePx;
    a.draw = std::move(draw);
    add(assets_, std::move(a));
}

void Registry::inkIcon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw, double margin,
                       double maxTilt, double outline, double minOutlinePx) {
    icon(path, w, h, srcW, srcH, std::move(draw), outline, margin, minOutlinePx);
    Asset& a = assets_.at(path);
    a.fitInk = true;
    a.maxTilt = maxTilt;
}

void Registry::fillIcon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw, double margin,
                        double maxTilt, double fillTarget, double maxStretch, double maxZoom, double minKept) {
    inkIcon(path, w, h, srcW, srcH, std::move(draw), margin, maxTilt);
    Asset& a = assets_.at(path);
    a.minKept = minKept;
    a.fillTarget = fillTarget;
    a.maxStretch = maxStretch;
    a.maxZoom = maxZoom;
}

void Registry::limitDensity(const std::string& path, int density) { assets_.at(path).maxDensity = density; }

void Registry::file(const std::string& path, WriteFn write) {
    Asset a;
    a.kind = Asset::Kind::File;
    a.path = path;
    a.write = std::move(write);
    add(assets_, std::move(a));
}

const Asset* Registry::find(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : &it->second;
}

std::vector<const Asset*> Registry::withPrefix(const std::string& prefix) const {
    std::vector<const Asset*> out;
    for (auto it = assets_.lower_bound(prefix);
         it != assets_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(&it->second);
    return out;
}

std::vector<int> densitiesOf(const Asset& a) {
    std::vector<int> out;
    for (int d = 1; d <= std::max(1, std::min(3, a.maxDensity)); ++d)
        if (d == 1 || (a.w * d <= kMaxTextureSide && a.h * d <= kMaxTextureSide)) out.push_back(d);
    return out;
}

std::string densityPath(const std::string& path, int density) {
    return density <= 1 ? path : std::to_string(density) + "x/" + path;
}

namespace {

struct Box {
    double x0, y0, x1, y1;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

// The drawing turned by angle about its box's centre, on a small probe picture (about 160
// pixels across): where it puts ink, in its own units about the centre, only roughly, to a
// pixel of the probe; and its alpha, to tell how much of an icon a fit of it would cover.
struct Probe {
    Box ink;
    int side = 0;
    double k = 1;  // probe pixels per drawing unit
    std::vector<unsigned char> alpha;
};

Probe probeOf(const Asset& a, double angle) {
    Probe p;
    p.k = 160.0 / std::max(a.srcW, a.srcH);
    // The turned box fits in a square of the diagonal.
    const double diag = std::hypot(a.srcW, a.srcH);
    p.side = static_cast<int>(std::ceil(diag * p.k)) + 4;
    const int side = p.side;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_scale(cr, p.k, p.k);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -a.srcW / 2.0, -a.srcH / 2.0);
    {
        OutlineScope ol(a.outline);
        a.draw(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* px = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    p.alpha.resize(static_cast<size_t>(side) * side);
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const unsigned char v = px[y * stride + x];
            p.alpha[static_cast<size_t>(y) * side + x] = v;
            if (v > 8) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    cairo_surface_destroy(s);
    if (x1 < 0) {
        p.ink = {-a.srcW / 2.0, -a.srcH / 2.0, a.srcW / 2.0, a.srcH / 2.0};
        return p;
    }
    // Back to units about the centre, a probe pixel of slack on every side.
    auto unit = [&](double v) { return (v - side / 2.0) / p.k; };
    p.ink = {unit(x0 - 1), unit(y0 - 1), unit(x1 + 2), unit(y1 + 2)};
    return p;
}

struct InkFit {
    double angle = 0, kx = 1, ky = 1;
    Box ink{};
    // Shown close up: what lies outside the icon less its margin is cut off.
    bool cropped = false;
};

// The share of the icon a fit makes opaque, estimated from the probe: the opaque probe pixels
// inside the window the icon shows, each kx × ky / k² icon pixels; and the share of the
// drawing's opaque pixels the window keeps.
struct Coverage {
    double ofIcon, kept;
};
Coverage coverageOf(const Asset& a, const Probe& p, const InkFit& f) {
    const double cx = p.side / 2.0 + (f.ink.x0 + f.ink.x1) / 2 * p.k;
    const double cy = p.side / 2.0 + (f.ink.y0 + f.ink.y1) / 2 * p.k;
    const double hw = (a.w / 2.0 - a.iconMargin) / f.kx * p.k, hh = (a.h / 2.0 - a.iconMargin) / f.ky * p.k;
    const int x0 = std::max(0, static_cast<int>(cx - hw)), x1 = std::min(p.side, static_cast<int>(cx + hw));
    const int y0 = std::max(0, static_cast<int>(cy - hh)), y1 = std::min(p.side, static_cast<int>(cy + hh));
    long opaque = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) opaque += p.alpha[static_cast<size_t>(y) * p.side + x] >= 224;
    const long all = std::count_if(p.alpha.begin(), p.alpha.end(), [](unsigned char v) { return v >= 224; });
    return {opaque * (f.kx / p.k) * (f.ky / p.k) / (double(a.w) * a.h), all ? double(opaque) / all : 1.0};
}

// The tilt (0 or up to maxTilt, rising to the right) that lets the ink fill the most of the
// icon, and the scale at which the ink fills the icon less the margin; for an icon drawn to
// fill its canvas, the least stretch and close-up that reach its target. Found once per icon
// and shared by its densities, so the 2x and 3x copies are the same drawing.
InkFit inkFitOf(const Asset& a) {
    static std::mutex lock;
    static std::map<const Asset*, InkFit> known;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = known.find(&a);
        if (it != known.end()) return it->second;
    }
    const double availW = a.w - 2 * a.iconMargin, availH = a.h - 2 * a.iconMargin;
    InkFit best;
    double bestScore = -1;
    const int steps = a.maxTilt > 0 ? 4 : 0;
    // For filling: the least distorted fit that reaches the target, else the fullest.
    InkFit fill;
    double fillCost = 1e9, fullest = -1;
    for (int i = 0; i <= steps; ++i) {
        const double angle = steps ? -a.maxTilt * i / steps : 0;
        const Probe p = probeOf(a, angle);
        const Box& b = p.ink;
        const double k = std::min(availW / b.w(), availH / b.h());
        // The area of the icon the ink's box covers; a tilt has to win clearly to be used.
        const double score = b.w() * b.h() * k * k * (i ? 0.85 : 1.0);
        if (score > bestScore) best = {angle, k, k, b}, bestScore = score;
        if (a.fillTarget <= 0) continue;
        constexpr int kSteps = 4;
        for (int si = 0; si <= kSteps; ++si)
            for (int zi = 0; zi <= kSteps; ++zi) {
                const double stretch = 1 + (a.maxStretch - 1) * si / kSteps;
                const double zoom = 1 + (a.maxZoom - 1) * zi / kSteps;
                InkFit f{angle, 0, 0, b, zi > 0};
                // Each axis grows by up to the stretch, no further than the ink fills it.
                f.kx = zoom * std::min(availW / b.w(), k * stretch);
                f.ky = zoom * std::min(availH / b.h(), k * stretch);
                const Coverage c = coverageOf(a, p, f);
                if (c.kept < a.minKept) continue;
                const double covered = c.ofIcon;
                const double cost = (stretch - 1) + 3 * (zoom - 1) + (i ? 0.05 : 0);
                if (covered >= a.fillTarget && cost < fillCost) fill = f, fillCost = cost;
                if (fillCost > 1e8 && covered > fullest) fill = f, fullest = covered;
            }
    }
    if (a.fillTarget > 0) best = fill;
    std::lock_guard<std::mutex> guard(lock);
    known[&a] = best;
    return best;
}

// Draws an ink-fitted icon at its fit.
void drawInkFitted(cairo_t* cr, const Asset& a) {
    const InkFit fit = inkFitOf(a);
    const Box best = fit.ink;
    cairo_translate(cr, a.w / 2.0, a.h / 2.0);
    if (fit.cropped) {
        const double w = a.w - 2 * a.iconMargin, h = a.h - 2 * a.iconMargin;
        roundedRect(cr, -w / 2, -h / 2, w, h, 0.2 * std::min(w, h));
        cairo_clip(cr);
    }
    cairo_scale(cr, fit.kx, fit.ky);
    cairo_translate(cr, -(best.x0 + best.x1) / 2, -(best.y0 + best.y1) / 2);
    cairo_rotate(cr, fit.angle);
    cairo_translate(cr, -a.srcW / 2.0, -a.srcH / 2.0);
    OutlineScope ol(std::max(a.outline, a.minOutlinePx / std::min(fit.kx, fit.ky)));
    a.draw(cr);
}

}  // namespace

cairo_surface_t* render(const Asset& a, int density) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.w * density, a.h * density);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // Everything below is drawn in points; a denser copy is the same drawing in more pixels.
    cairo_scale(cr, density, density);
    if (a.kind == Asset::Kind::Icon && a.fitInk) {
        drawInkFitted(cr, a);
    } else if (a.kind == Asset::Kind::Icon) {
        const double k = std::min((a.w - 2 * a.iconMargin) / a.srcW,
                                  (a.h - 2 * a.iconMargin) / a.srcH);
        cairo_translate(cr, (a.w - a.srcW * k) / 2, (a.h - a.srcH * k) / 2);
        cairo_scale(cr, k, k);
        OutlineScope ol(std::max(a.outline, a.minOutlinePx / k));
        a.draw(cr);
    } else {
        OutlineScope ol(a.outline);
        a.draw(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

}  // namespace assetgen
