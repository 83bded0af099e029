// The browser's picture codecs of Image.
//
// Decoding: the browser decodes every PNG and JPEG of the asset package while the page loads
// (Emscripten's preload plugins), and the web host has it decode the pictures of the data
// folder kept from earlier visits before the game starts; a file is then read back from those
// decoded copies, synchronously, as the game expects. (The browser offers no synchronous
// decoder, so decoding at the moment of the call is not possible.) A picture the game writes
// is remembered decoded at once. Decoding from memory is therefore not available here.
// Encoding: a canvas's own PNG and JPEG encoders (toDataURL), which are synchronous.
// The browser's canvas keeps premultiplied colour: a half-transparent pixel may come back one
// or two steps off in its colour; opaque pixels are exact.
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

// The decoded copy of path as RGBA8 rows top-down (malloc'd; the caller frees), or null.
EM_JS(uint8_t*, engine_web_decoded_picture, (const char* path, int* width, int* height), {
    var canvas = Module["preloadedImages"] && Module["preloadedImages"][UTF8ToString(path).split("/./").join("/")];
    if (!canvas || !canvas.width || !canvas.height) return 0;
    var pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    var buf = _malloc(pixels.length);
    HEAPU8.set(pixels, buf);
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
    return buf;
});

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

EM_JS(void, engine_web_remember_picture, (const char* path, const uint8_t* rgba, int width, int height), {
    Module["preloadedImages"] = Module["preloadedImages"] || {};
    Module["preloadedImages"][UTF8ToString(path).split("/./").join("/")] =
        Module["enginePictureCanvas"](rgba, width, height, 0);
});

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
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        log("Image: cannot read %s: %s", path.c_str(), std::strerror(errno ? errno : ENOENT));
        return false;
    }
    int w = 0, h = 0;
    uint8_t* pixels = engine_web_decoded_picture(path.c_str(), &w, &h);
    if (!pixels) {
        log("Image: cannot decode %s: the browser could not decode it", path.c_str());
        return false;
    }
    if (w > kMaxDimension || h > kMaxDimension || static_cast<long long>(w) * h > kMaxPixels) {
        log("Image: %s has unusable size %dx%d", path.c_str(), w, h);
        std::free(pixels);
        return false;
    }
    _pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    std::free(pixels);
    _width = w;
    _height = h;
    return true;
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
    log("Image: %s: the browser build decodes picture files only, not pictures in memory", name.c_str());
    return false;
}

bool Image::encodePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
    return encodeWithCanvas(rgba, width, height, false, 100, out);
}

bool Image::encodeJPEG(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out) {
    return encodeWithCanvas(rgba, width, height, true, quality < 1 ? 1 : quality > 100 ? 100 : quality, out);
}

void Image::rememberWritten(const std::string& path) const {
    if (isEmpty()) return;
    static bool defined = (engine_web_define_picture_canvas(), true);
    (void)defined;
    engine_web_remember_picture(path.c_str(), _pixels.data(), _width, _height);
}

}  // namespace engine
