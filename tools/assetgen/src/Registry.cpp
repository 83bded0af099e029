#include "Registry.h"

#include "Toolkit.h"

#include <algorithm>
#include <stdexcept>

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
    for (int d = 1; d <= 3; ++d)
        if (d == 1 || (a.w * d <= kMaxTextureSide && a.h * d <= kMaxTextureSide)) out.push_back(d);
    return out;
}

std::string densityPath(const std::string& path, int density) {
    return density <= 1 ? path : std::to_string(density) + "x/" + path;
}

cairo_surface_t* render(const Asset& a, int density) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.w * density, a.h * density);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // Everything below is drawn in points; a denser copy is the same drawing in more pixels.
    cairo_scale(cr, density, density);
    if (a.kind == Asset::Kind::Icon) {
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
