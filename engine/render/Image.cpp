#include "engine/render/Image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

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
    _width = _height = 0;
    _pixels.clear();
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

void Image::flipVertically() {
    std::size_t stride = static_cast<std::size_t>(_width) * 4;
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_pixels.begin() + static_cast<long>(top * stride),
                         _pixels.begin() + static_cast<long>((top + 1) * stride),
                         _pixels.begin() + static_cast<long>(bottom * stride));
    }
}

bool Image::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary name lives in the same folder so that rename() is atomic, and is hidden so
    // that folder listings (the gallery's) never see a half-written picture.
    std::random_device rd;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%08x", static_cast<unsigned>(rd()));
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." + base + suffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Image: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    int err = errno;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        log("Image: cannot write %s: %s", path.c_str(), std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // A texture loaded from the old file must not stand in for the new picture.
    TextureCache::fileWritten(path);
    return true;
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
    if (!writeFileAtomically(path, bytes)) return false;
    rememberWritten(path);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    bool jpeg = hasExtension(path, ".jpg") || hasExtension(path, ".jpeg");
    return saveToFile(path, jpeg ? Format::JPEG : Format::PNG);
}

}  // namespace engine
