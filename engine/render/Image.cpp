/*
 * Creates, shrinks, crops, flips and saves pictures held as one packed RGBA buffer, so a change of
 * size must update the buffer and both dimensions together. Shrinking takes two steps:
 * addToBlockSums gathers one row of blocks, and averageBlocks turns those sums into pixels. Both
 * ways of saving encode in memory before any file is touched, and only after a successful write
 * tell the texture cache and the codec about the path.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Folds only the path's letters, so ext must be given in lower case: "A.JPG" matches ".jpg".
bool hasExtension(const std::string& path, const char* ext) {
    std::size_t n = std::strlen(ext);
    if (path.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = path[path.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ext[i]) return false;
    }
    return true;
}

}  // namespace

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    // The old picture goes first, so refused input leaves an empty image; rgba must therefore not
    // point into this image's own pixels.
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    if (!rgba || width <= 0 || height <= 0) return false;
    _pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    _width = width;
    _height = height;
    return true;
}

Image* Image::createWithFile(const std::string& path) {
    return createAutoreleased<Image>(&Image::initWithImageFile, path);
}

Image* Image::createWithRawData(const uint8_t* rgba, int width, int height) {
    return createAutoreleased<Image>(&Image::initWithRawData, rgba, width, height);
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT_BLACK;
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Only adds, so the caller zeroes sums before each new row of blocks. With firstX 4, stepX 8 and
// factor 4, the pixels fall at columns 4, 12 and 20, in blocks 1, 3 and 5.
void Image::addToBlockSums(const uint8_t* p, int count, int firstX, int stepX, int factor, uint32_t* sums) {
    for (int i = 0, x = firstX; i < count; ++i, x += stepX, p += 4) {
        uint32_t* s = sums + static_cast<std::size_t>(x / factor) * kBlockSums;
        const uint32_t a = p[3];
        s[0] += p[0] * a;
        s[1] += p[1] * a;
        s[2] += p[2] * a;
        s[3] += a;
        s[4] += 1;
    }
}

void Image::averageBlocks(const uint32_t* s, std::size_t blocks, uint8_t* q) {
    for (std::size_t i = 0; i < blocks; ++i, q += 4, s += kBlockSums) {
        const uint32_t a = s[3];
        // Adding half the divisor rounds to nearest. An opaque pixel of red 200 beside a
        // transparent one sums to 51000 with alpha 255: red stays 200, and alpha becomes (255 + 1)
        // / 2 = 128. A fully transparent block has no weight to divide by and becomes 0.
        for (int c = 0; c < 3; ++c) q[c] = a ? static_cast<uint8_t>((s[c] + a / 2) / a) : 0;
        q[3] = s[4] ? static_cast<uint8_t>((a + s[4] / 2) / s[4]) : 0;
    }
}

void Image::reduce(int factor) {
    if (factor <= 1 || _pixels.empty()) return;
    // Rounds up so that leftover columns get a block: width 10 at factor 4 gives 3 blocks, the
    // last 2 pixels wide.
    const int w = (_width + factor - 1) / factor;
    const int h = (_height + factor - 1) / factor;
    std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    std::vector<uint32_t> sums(static_cast<std::size_t>(w) * kBlockSums);  // one output row's blocks
    for (int oy = 0; oy < h; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        // The last row of blocks may be shorter; without the limit the loop would read past the
        // picture.
        const int yEnd = std::min(_height, (oy + 1) * factor);
        for (int y = oy * factor; y < yEnd; ++y)
            addToBlockSums(_pixels.data() + static_cast<std::size_t>(y) * _width * 4, _width, 0, 1, factor, sums.data());
        averageBlocks(sums.data(), static_cast<std::size_t>(w), out.data() + static_cast<std::size_t>(oy) * w * 4);
    }
    // The loops above index by the old dimensions, so these change only once the new pixels are
    // complete.
    _pixels.swap(out);
    _knownOpaque = false;
    _width = w;
    _height = h;
}

void Image::centredSpan(int whole, int wanted, int step, int& first, int& length) {
    // Margins are cut in pairs of steps, which keeps both sides equal, and rounded down, which
    // keeps length at least wanted. For whole 100, wanted 61 and step 3, 39 spare pixels become
    // 36: first is 18 and length 64.
    const int pair = 2 * std::max(step, 1);
    const int margins = wanted >= whole ? 0 : (whole - wanted) / pair * pair;
    length = whole - margins;
    first = margins / 2;
}

void Image::keepCentre(int width, int height, int step) {
    if (_pixels.empty()) return;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    centredSpan(_width, width, step, x0, w);
    centredSpan(_height, height, step, y0, h);
    if (w == _width && h == _height) return;
    // Row by row from the top: each row moves to an address at or before its own.
    for (int y = 0; y < h; ++y) {
        // A row can overlap its own source when few columns are cut, hence memmove rather than
        // memcpy.
        std::memmove(_pixels.data() + static_cast<std::size_t>(y) * w * 4,
                     _pixels.data() + (static_cast<std::size_t>(y0 + y) * _width + x0) * 4, static_cast<std::size_t>(w) * 4);
    }
    // Trimmed only after the last row has moved, as the sources lie beyond the new size. Cutting
    // alters no alpha, so _knownOpaque may stay.
    _pixels.resize(static_cast<std::size_t>(w) * h * 4);
    _width = w;
    _height = h;
}

void Image::flipVertically() {
    std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // The middle row of an odd height stays put, and an empty image never enters the loop.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_pixels.begin() + static_cast<long>(top * stride),
                         _pixels.begin() + static_cast<long>((top + 1) * stride),
                         _pixels.begin() + static_cast<long>(bottom * stride));
    }
}

bool Image::saveToFile(const std::string& path, Format format, int jpegQuality) const {
    if (isEmpty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    bool encoded = format == Format::PNG ? encodePNG(_pixels.data(), _width, _height, bytes)
                                         : encodeJPEG(_pixels.data(), _width, _height, jpegQuality, bytes);
    if (!encoded) {
        log("Image: cannot encode %s", path.c_str());
        return false;
    }
    if (!writePictureFile(path, bytes)) return false;
    rememberWritten(path);
    return true;
}

bool Image::writePictureFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The storage's atomic writer: the file is hidden until renamed into place, so that folder
    // listings (the gallery's) never see a half-written picture.
    if (int error = FileUtils::writeAtomicallyAt(path, bytes.data(), bytes.size())) {
        log("Image: cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    // A texture loaded from the old file must not stand in for the new picture.
    TextureCache::fileWritten(path);
    return true;
}

int Image::saveToNewFile(const std::string& folder, const std::function<std::string(int attempt)>& nameFor,
                         Format format, std::string& placed, int jpegQuality) const {
    // Cleared first, so that an early return leaves no path from a previous call.
    placed.clear();
    if (isEmpty()) {
        log("Image: nothing to save in %s", folder.c_str());
        return EINVAL;
    }
    std::vector<uint8_t> bytes;
    bool encoded = format == Format::PNG ? encodePNG(_pixels.data(), _width, _height, bytes)
                                         : encodeJPEG(_pixels.data(), _width, _height, jpegQuality, bytes);
    if (!encoded) {
        log("Image: cannot encode a picture for %s", folder.c_str());
        // No system call has failed here, so a fixed errno value keeps the result distinct from 0,
        // which means success.
        return EIO;
    }
    const int error = FileUtils::writeNewFileIn(folder, nameFor, bytes.data(), bytes.size(), placed);
    if (error == 0) {
        TextureCache::fileWritten(placed);
        rememberWritten(placed);
    } else if (error != EEXIST) {
        log("Image: cannot write a new picture in %s: %s", folder.c_str(), std::strerror(error));
    }
    return error;
}

bool Image::saveToFile(const std::string& path) const {
    bool jpeg = hasExtension(path, ".jpg") || hasExtension(path, ".jpeg");
    return saveToFile(path, jpeg ? Format::JPEG : Format::PNG);
}

}  // namespace engine
