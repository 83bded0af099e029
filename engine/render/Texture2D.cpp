/*
 * Pairs each GL texture with two process-wide records: a tally of bytes and a set of live objects.
 * The init methods settle row direction, opacity and premultiplication, then reach create, which
 * allocates the storage that writeRegion and growTo later work on. Whenever a size changes, the
 * old bytes leave the tally before the new ones enter, and the destructor takes out the last.
 * Filtering has two flags: _smooth is the texture's own choice, _glNearest what GL was last told.
 */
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

// Widened before multiplying, so the product is not formed in int. A size of 0 × 0 gives 0, which
// lets create and the destructor subtract the old size even when nothing was uploaded.
std::size_t bytesOf(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

// Colours with alpha 255 would come out unchanged, so those pixels are skipped. Otherwise a colour
// of 50 with alpha 100 becomes (5000 + 127) / 255 = 20, where plain truncation gives 19; alpha 0
// turns the colour to 0. The alpha byte itself stays.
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

// Looks at the fourth byte of each pixel and stops at the first that is not 255, so a picture with
// an early transparent pixel costs little here.
bool allOpaque(const uint8_t* px, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (px[i] != 255) return false;
    return true;
}
}  // namespace

std::size_t Texture2D::liveBytes() { return g_liveBytes; }

bool Texture2D::premultiply(uint8_t* rgba, std::size_t bytes) { return premultiplyInPlace(rgba, bytes); }

int Texture2D::maxSide() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return maxSize > 0 ? maxSize : 2048;  // the least GLES 2 devices offer
}

std::vector<Texture2D*> Texture2D::liveTextures() { return {liveSet().begin(), liveSet().end()}; }

Texture2D::Texture2D() { liveSet().insert(this); }

Texture2D::~Texture2D() {
    liveSet().erase(this);
    if (_name) glDeleteTextures(1, &_name);
    g_liveBytes -= bytesOf(_width, _height);
}

// Stores the pixels as given, so callers premultiply first; null allocates storage with undefined
// contents. Sizes are checked before any GL call, so a refused size leaves an existing texture and
// its byte count as they were.
bool Texture2D::create(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return false;
    const int maxSize = maxSide();
    if (width > maxSize || height > maxSize) {
        log("Texture2D: %dx%d exceeds the GL limit of %d", width, height, maxSize);
        return false;
    }
    // A texture made again keeps its GL name and only its storage is replaced.
    if (!_name) glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Rows come without gaps between them; with an alignment of 8, GL would take a 3-pixel row of
    // 12 bytes to fill 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Matches the linear filters just set; a nearest choice made before this call is dropped and
    // has to be made again.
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

// Changes only the size reported in points: the pixels, the byte count and GL are not touched.
void Texture2D::setContentScale(float scale) {
    ENGINE_CHECK_RETURN(scale > 0.f, , "Texture2D::setContentScale: the scale must be positive");
    _contentScale = scale;
}

// The image is const, so this takes the path that premultiplies a copy when some pixel is not
// opaque.
bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

// Premultiplying has to come before create, which uploads from the same buffer. The opacity is
// stored only once the upload has succeeded.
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
    // The caller's pixels are const, so a second buffer of the same size lives until the upload is
    // done: 4,194,304 bytes for 1024 × 1024.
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

// Differs from initEmpty only in row direction. writeRegion does not revise the opacity, so a page
// keeps being blended even when opaque pictures fill it.
bool Texture2D::initPage(int width, int height) {
    _upsideDown = false;
    _opaque = false;
    return create(width, height, nullptr);
}

// A rectangle may touch the right and bottom edges: in a 256-wide texture, x 192 with width 64
// passes and x 193 does not.
bool Texture2D::writeRegion(int x, int y, int width, int height, const uint8_t* premultipliedRgba) {
    ENGINE_CHECK_RETURN(_name && premultipliedRgba && x >= 0 && y >= 0 && width > 0 && height > 0 &&
                            x + width <= _width && y + height <= _height,
                        false, "Texture2D::writeRegion: the rectangle leaves the texture");
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool Texture2D::growTo(int width, int height) {
    if (width == _width && height == _height) return true;
    ENGINE_CHECK_RETURN(_name && width >= _width && height >= _height, false,
                        "Texture2D::growTo: a texture only grows");
    if (width > maxSide() || height > maxSide()) {
        log("Texture2D: %dx%d exceeds the GL limit of %d", width, height, maxSide());
        return false;
    }
    // The old texture is read as a framebuffer's colour and copied into the new one: the pixels
    // stay on the GPU and come over unchanged. The caller's framebuffer is bound again after.
    while (glGetError() != GL_NO_ERROR) {
    }  // an error left by earlier calls is not this copy's
    // Saved because growing may happen while some render target is bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GLuint grown = 0;
    if (readable) {
        glGenTextures(1, &grown);
        glBindTexture(GL_TEXTURE_2D, grown);
        // The new texture takes the filter GL has now, not the one _smooth asks for, so _glNearest
        // stays true of it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _glNearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _glNearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Texels keep their pixel positions, but normalised coordinates shift: the texel edge at
        // 512 is u 0.5 in a width of 1024 and 0.25 once it is 2048. The area outside the old size
        // is undefined until written.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _width, _height);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    if (!readable || glGetError() != GL_NO_ERROR) {
        log("Texture2D: a %dx%d texture could not grow to %dx%d", _width, _height, width, height);
        if (grown) glDeleteTextures(1, &grown);
        return false;
    }
    // The old texture is given up only after the copy is known to have worked, so each failure
    // above leaves name, size and tally alone. Both textures exist during the copy, though the
    // tally counts one.
    glDeleteTextures(1, &_name);
    _name = grown;
    g_liveBytes -= bytesOf(_width, _height);
    _width = width;
    _height = height;
    g_liveBytes += bytesOf(_width, _height);
    return true;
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

// Takes lasting effect only after an upload, since create returns to linear. It leaves no texture
// bound.
void Texture2D::setAliasTexParameters() {
    _smooth = false;
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _glNearest = true;
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Never changes _smooth, so passing false later brings the texture's own filter back. A texture
// set to nearest stays nearest for either argument. There is no bind here: the filter calls act on
// whatever is bound, which must be this texture.
void Texture2D::useNearestForDraw(bool nearest) {
    const bool wanted = nearest || !_smooth;
    if (!_name || wanted == _glNearest) return;
    const GLint filter = wanted ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    _glNearest = wanted;
}

}  // namespace engine
