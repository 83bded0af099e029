#include "engine/render/Texture2D.h"

#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
// Main thread only, like every GL call.
std::size_t g_liveBytes = 0;
std::unordered_set<Texture2D*>& liveSet() {
    static auto* live = new std::unordered_set<Texture2D*>();  // never freed: textures may outlive statics
    return *live;
}

std::size_t bytesOf(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

// Premultiplies straight-alpha RGBA8 pixels in place; true when every alpha is 255 (nothing
// changed then).
bool premultiplyInPlace(uint8_t* px, std::size_t bytes) {
    bool opaque = true;
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned a = px[i + 3];
        if (a == 255) continue;
        opaque = false;
        // Rounded product, so that reading back and dividing gives the stored value again.
        px[i] = static_cast<uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<uint8_t>((px[i + 2] * a + 127) / 255);
    }
    return opaque;
}

bool allOpaque(const uint8_t* px, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (px[i] != 255) return false;
    return true;
}
}  // namespace

std::size_t Texture2D::liveBytes() { return g_liveBytes; }

std::vector<Texture2D*> Texture2D::liveTextures() { return {liveSet().begin(), liveSet().end()}; }

Texture2D::Texture2D() { liveSet().insert(this); }

Texture2D::~Texture2D() {
    liveSet().erase(this);
    if (_name) glDeleteTextures(1, &_name);
    g_liveBytes -= bytesOf(_width, _height);
}

bool Texture2D::create(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        log("Texture2D: %dx%d exceeds the GL limit of %d", width, height, maxSize);
        return false;
    }
    if (!_name) glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _smooth = true;
    _glNearest = false;
    // Clamp: GLES 2 cannot repeat textures whose size is not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    g_liveBytes -= bytesOf(_width, _height);  // a texture made again gives up its old size
    _width = width;
    _height = height;
    g_liveBytes += bytesOf(_width, _height);
    return true;
}

void Texture2D::setContentScale(float scale) {
    ENGINE_CHECK_RETURN(scale > 0.f, , "Texture2D::setContentScale: the scale must be positive");
    _contentScale = scale;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithImageInPlace(Image* image) {
    if (!image || image->isEmpty()) return false;
    // A JPEG is opaque by its format: its megabytes of alpha need no look.
    const bool opaque = image->isKnownOpaque() || premultiplyInPlace(image->getMutableData(), image->getDataLen());
    _upsideDown = false;
    if (!create(image->getWidth(), image->getHeight(), image->getData())) return false;
    _opaque = opaque;
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    _upsideDown = false;
    // An opaque picture is uploaded as it is: premultiplying would change nothing.
    if (allOpaque(rgba, bytes)) {
        if (!create(width, height, rgba)) return false;
        _opaque = true;
        return true;
    }
    std::vector<uint8_t> pre(rgba, rgba + bytes);
    premultiplyInPlace(pre.data(), bytes);
    if (!create(width, height, pre.data())) return false;
    _opaque = false;
    return true;
}

bool Texture2D::initEmpty(int width, int height) {
    _upsideDown = true;
    _opaque = false;
    return create(width, height, nullptr);
}

void Texture2D::setAntiAliasTexParameters() {
    _smooth = true;
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _glNearest = false;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture2D::setAliasTexParameters() {
    _smooth = false;
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _glNearest = true;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture2D::useNearestForDraw(bool nearest) {
    const bool wanted = nearest || !_smooth;
    if (!_name || wanted == _glNearest) return;
    const GLint filter = wanted ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    _glNearest = wanted;
}

}  // namespace engine
