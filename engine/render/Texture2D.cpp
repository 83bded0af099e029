#include "engine/render/Texture2D.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
// Main thread only, like every GL call.
std::size_t g_liveBytes = 0;

std::size_t bytesOf(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }
}  // namespace

std::size_t Texture2D::liveBytes() { return g_liveBytes; }

Texture2D::~Texture2D() {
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

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> pre(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pre.size(); i += 4) {
        unsigned a = pre[i + 3];
        if (a == 255) continue;
        // Rounded product, so that reading back and dividing gives the stored value again.
        pre[i] = static_cast<uint8_t>((pre[i] * a + 127) / 255);
        pre[i + 1] = static_cast<uint8_t>((pre[i + 1] * a + 127) / 255);
        pre[i + 2] = static_cast<uint8_t>((pre[i + 2] * a + 127) / 255);
    }
    _upsideDown = false;
    return create(width, height, pre.data());
}

bool Texture2D::initEmpty(int width, int height) {
    _upsideDown = true;
    return create(width, height, nullptr);
}

void Texture2D::setAntiAliasTexParameters() {
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture2D::setAliasTexParameters() {
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
