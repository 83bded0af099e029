// The browser build's picture codecs of Image.
//
// Decoding: stb_image (Debian's libstb-dev, compiled into the module), so that a picture file is
// decoded at the moment the game asks for it, from the page's file system or from memory, as
// on the desktop; nothing is decoded ahead. Pictures shown small are decoded whole and reduced,
// backgrounds decoded whole and cut (stb decodes whole pictures only).
// Encoding: a canvas's own PNG and JPEG encoders (toDataURL), which are synchronous. The
// canvas keeps premultiplied colour: a half-transparent pixel written to a file may come back
// one or two steps off in its colour; opaque pixels are exact.
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

// The decoder is compiled here, in this file only; its own code is not held to our warnings.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb_image.h>
#pragma clang diagnostic pop

namespace engine {

namespace {

// A canvas holding the pixels (opaque: alpha forced to 255 first).
EM_JS(void, engine_web_define_picture_canvas, (), {
    Module["enginePictureCanvas"] = function(rgba, width, height, opaque) {
        var canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        var data = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
        if (opaque) for (var i = 3; i < data.length; i += 4) data[i] = 255;
        canvas.getContext("2d").putImageData(new ImageData(data, width, height), 0, 0);
        return canvas;
    };
});

// The pixels encoded by the canvas as mime (malloc'd bytes; the caller frees), or null.
EM_JS(uint8_t*, engine_web_encode_picture, (const uint8_t* rgba, int width, int height, int jpeg, int quality,
                                            int* length), {
    var canvas = Module["enginePictureCanvas"](rgba, width, height, jpeg);
    var url = jpeg ? canvas.toDataURL("image/jpeg", quality / 100) : canvas.toDataURL("image/png");
    var comma = url.indexOf(",");
    var expected = jpeg ? "data:image/jpeg" : "data:image/png";
    if (comma < 0 || !url.startsWith(expected)) return 0;
    var bytes = atob(url.substring(comma + 1));
    var buf = _malloc(bytes.length);
    for (var i = 0; i < bytes.length; ++i) HEAPU8[buf + i] = bytes.charCodeAt(i);
    HEAP32[length >> 2] = bytes.length;
    return buf;
});

// A picture file larger than this is not one of ours (nor a saved dish).
constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

// Reads the file at path whole; false with a log line naming it when it cannot.
bool readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        log("Image: cannot read %s: %s", path.c_str(), std::strerror(errno ? errno : ENOENT));
        return false;
    }
    if (st.st_size > kMaxFileBytes) {
        log("Image: cannot read %s: %lld bytes is too large for a picture", path.c_str(), static_cast<long long>(st.st_size));
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("Image: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (!whole) log("Image: cannot read %s: it ended early", path.c_str());
    return whole;
}

// Decodes a PNG or JPEG in memory into RGBA8 rows top-down; false with a log line naming the
// picture when it is not one, is damaged, or claims a size we refuse (checked from its header,
// before anything that large is allocated).
bool decodeWithStb(const uint8_t* data, std::size_t length, const std::string& name, std::vector<uint8_t>& pixels,
                   int& width, int& height, bool& opaque) {
    if (length > static_cast<std::size_t>(kMaxFileBytes)) {
        log("Image: cannot decode %s: too many bytes", name.c_str());
        return false;
    }
    const int size = static_cast<int>(length);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        log("Image: cannot decode %s: %s", name.c_str(), stbi_failure_reason());
        return false;
    }
    if (w > Image::kMaxDimension || h > Image::kMaxDimension || static_cast<long long>(w) * h > Image::kMaxPixels) {
        log("Image: %s has unusable size %dx%d", name.c_str(), w, h);
        return false;
    }
    stbi_uc* rgba = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!rgba) {
        log("Image: cannot decode %s: %s", name.c_str(), stbi_failure_reason());
        return false;
    }
    pixels.assign(rgba, rgba + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(rgba);
    width = w;
    height = h;
    opaque = length >= 2 && data[0] == 0xFF && data[1] == 0xD8;  // a JPEG has no alpha
    return true;
}

bool encodeWithCanvas(const uint8_t* rgba, int width, int height, bool jpeg, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    static bool defined = (engine_web_define_picture_canvas(), true);
    (void)defined;
    int length = 0;
    uint8_t* bytes = engine_web_encode_picture(rgba, width, height, jpeg ? 1 : 0, quality, &length);
    if (!bytes) {
        log("Image: the browser cannot encode a %dx%d %s picture", width, height, jpeg ? "JPEG" : "PNG");
        return false;
    }
    out.assign(bytes, bytes + length);
    std::free(bytes);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    std::vector<uint8_t> bytes;
    if (!readPictureFile(path, bytes)) return false;
    return decodeWithStb(bytes.data(), bytes.size(), path, _pixels, _width, _height, _knownOpaque);
}

bool Image::initWithImageFileReduced(const std::string& path, int factor, long long maxPixels) {
    if (factor < 1) {
        log("Image: cannot reduce %s by a factor of %d", path.c_str(), factor);
        _width = _height = 0;
        _pixels.clear();
        _knownOpaque = false;
        return false;
    }
    if (!initWithImageFile(path)) return false;
    if (static_cast<long long>(_width) * _height > maxPixels) {
        log("Image: %s declares %dx%d, more than the %lld pixels allowed here; not decoded", path.c_str(), _width,
            _height, maxPixels);
        _width = _height = 0;
        _pixels.clear();
        return false;
    }
    reduce(factor);  // the browser decodes whole pictures only
    return true;
}

bool Image::initWithImageFileCentre(const std::string& path, int width, int height, int step) {
    if (width < 1 || height < 1 || step < 1) {
        log("Image: cannot decode a %dx%d part of %s", width, height, path.c_str());
        _width = _height = 0;
        _pixels.clear();
        _knownOpaque = false;
        return false;
    }
    if (!initWithImageFile(path)) return false;
    keepCentre(width, height, step);  // the browser decodes whole pictures only
    return true;
}

bool Image::initWithImageData(const uint8_t* data, std::size_t length, const std::string& name) {
    _width = _height = 0;
    _pixels.clear();
    _knownOpaque = false;
    if (!data || length == 0) {
        log("Image: cannot decode %s: no bytes", name.c_str());
        return false;
    }
    return decodeWithStb(data, length, name, _pixels, _width, _height, _knownOpaque);
}

bool Image::encodePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
    return encodeWithCanvas(rgba, width, height, false, 100, out);
}

bool Image::encodeJPEG(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out) {
    return encodeWithCanvas(rgba, width, height, true, quality < 1 ? 1 : quality > 100 ? 100 : quality, out);
}

// The file itself is read and decoded when asked for: nothing to remember.
void Image::rememberWritten(const std::string&) const {}

}  // namespace engine
