#include "engine/render/AtlasPage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

// A page grows no wider than this many texels per point of density (or its widest picture).
constexpr int kWidthPoints = 1024;
// One texel of the picture's own edge on each side.
constexpr int kPadding = 1;

// The part of the picture with its edge texels repeated once around it, premultiplied:
// (w + 2) × (h + 2).
std::vector<uint8_t> paddedPremultiplied(const Image& image, const AtlasPage::Place& part) {
    const int w = part.width, h = part.height;
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    std::vector<uint8_t> out(static_cast<std::size_t>(pw) * ph * 4);
    const uint8_t* src = image.getData();
    for (int y = 0; y < ph; ++y) {
        const int sy = part.y + std::clamp(y - kPadding, 0, h - 1);
        uint8_t* row = out.data() + static_cast<std::size_t>(y) * pw * 4;
        const uint8_t* srcRow = src + (static_cast<std::size_t>(sy) * image.getWidth() + part.x) * 4;
        std::memcpy(row + kPadding * 4, srcRow, static_cast<std::size_t>(w) * 4);
        std::memcpy(row, srcRow, 4);
        std::memcpy(row + (pw - 1) * 4, srcRow + (w - 1) * 4, 4);
    }
    Texture2D::premultiply(out.data(), out.size());
    return out;
}

}  // namespace

AtlasPage::AtlasPage(float contentScale, int maxSide) : _contentScale(contentScale), _maxSide(maxSide) {}

bool AtlasPage::lowestTop(std::size_t first, int w, int& top) const {
    // The block rests on the highest segment its width spans.
    const int left = _skyline[first].x;
    if (left + w > _width) return false;
    top = 0;
    for (std::size_t i = first; i < _skyline.size() && _skyline[i].x < left + w; ++i) top = std::max(top, _skyline[i].y);
    return true;
}

bool AtlasPage::findRoom(int w, int h, int limit, int& x, int& y) const {
    // Bottom-left: the place whose bottom is highest up the page, then the leftmost.
    bool found = false;
    for (std::size_t i = 0; i < _skyline.size(); ++i) {
        int top = 0;
        if (!lowestTop(i, w, top) || top + h > limit) continue;
        if (!found || top + h < y + h || (top + h == y + h && _skyline[i].x < x)) {
            x = _skyline[i].x;
            y = top;
            found = true;
        }
    }
    return found;
}

void AtlasPage::take(int x, int y, int w, int h) {
    // The block's bottom becomes the skyline along its width; segments it covers are cut.
    std::vector<Segment> next;
    next.reserve(_skyline.size() + 2);
    for (const Segment& s : _skyline) {
        const int right = s.x + s.width;
        if (right <= x || s.x >= x + w) {
            next.push_back(s);
            continue;
        }
        if (s.x < x) next.push_back({s.x, s.y, x - s.x});
        if (right > x + w) next.push_back({x + w, s.y, right - (x + w)});
    }
    next.push_back({x, y + h, w});
    std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
    _skyline.clear();
    for (const Segment& s : next) {
        if (!_skyline.empty() && _skyline.back().y == s.y) _skyline.back().width += s.width;
        else _skyline.push_back(s);
    }
}

bool AtlasPage::resize(int width, int height) {
    if (!_texture) {
        auto* texture = new Texture2D();
        const bool made = texture->initPage(width, height);
        if (made) {
            texture->setContentScale(_contentScale);
            _texture = texture;
        }
        texture->release();  // the page holds it now, or nobody
        if (!made) return false;
    } else if (!_texture->growTo(width, height)) {
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

bool AtlasPage::place(const Image& image, const Place& part, Place& where) {
    ENGINE_CHECK_RETURN(part.x >= 0 && part.y >= 0 && part.width > 0 && part.height > 0 &&
                            part.x + part.width <= image.getWidth() && part.y + part.height <= image.getHeight(),
                        false, "AtlasPage::place: the part leaves the picture");
    const int w = part.width + 2 * kPadding, h = part.height + 2 * kPadding;
    if (w > _maxSide || h > _maxSide) return false;
    const int density = std::max(1, static_cast<int>(std::lround(_contentScale)));
    const int widest = std::min(_maxSide, std::max(kWidthPoints * density, w));
    if (!_texture) {
        // As large as the first picture: a dish of a few pieces costs little more than they do.
        if (!resize(w, h)) return false;
        _skyline = {{0, 0, _width}};
    }
    int x = 0, y = 0;
    // Wider first, doubling up to the widest a page gets: room opens beside what is there.
    while (!findRoom(w, h, _height, x, y) && _width < widest) {
        const int wider = std::min(widest, std::max(_width * 2, _width + w));
        const int before = _width;
        if (!resize(wider, _height)) return false;
        _skyline.push_back({before, 0, wider - before});
    }
    if (!findRoom(w, h, _height, x, y)) {
        // Then deeper, by an eighth at least, so that each picture is copied only a few times
        // as the page grows and the slack below its last picture stays small.
        if (!findRoom(w, h, _maxSide, x, y)) return false;
        if (!resize(_width, std::min(_maxSide, std::max(y + h, _height + _height / 8)))) return false;
    }
    take(x, y, w, h);
    const std::vector<uint8_t> pixels = paddedPremultiplied(image, part);
    if (!_texture->writeRegion(x, y, w, h, pixels.data())) return false;
    where = {x + kPadding, y + kPadding, part.width, part.height};
    return true;
}

}  // namespace engine
