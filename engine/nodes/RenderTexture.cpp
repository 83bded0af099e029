/*
 * Draws nodes into a texture through queued renderer commands and reads the pixels back for files
 * and images. begin, end and clear do not touch GL when called: they add steps that switch the
 * framebuffer once the renderer executes, so a begin needs its matching end. Saving is queued too
 * and so follows the drawing queued before it, while newImage makes the renderer execute first.
 * Colours are premultiplied in the texture and turned back to straight alpha on reading.
 */
#include "engine/nodes/RenderTexture.h"

#include <cstring>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/RenderPaths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(&RenderTexture::initWithWidthAndHeight, width, height);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RenderTexture: size %dx%d is not usable", width, height);
        return false;
    }
    auto* tex = new Texture2D();
    _texture = tex;
    // _texture has taken its own reference, so dropping the one from new leaves it the owner; tex
    // stays usable, and the early returns below need no cleanup.
    tex->release();
    if (!tex->initEmpty(width, height)) {
        log("RenderTexture: cannot create a %dx%d texture", width, height);
        return false;
    }
    _width = width;
    _height = height;
    GLint previous = 0;
    // Another framebuffer may be bound at this moment, so its name is noted and bound again
    // whether or not the check succeeds.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%04X)", status);
        return false;
    }
    _sprite = Sprite::createWithTexture(tex);
    if (!_sprite) return false;
    Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The middle of the content rectangle, (100, 50) for 200x100; with the node's anchor at its
    // centre, the picture is centred on the node's position.
    _sprite->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(_sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    // Still 0 when initialisation stopped before the framebuffer was made. Otherwise this needs
    // the GL context current.
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
}

Renderer* RenderTexture::renderer() const {
    Director* d = Director::peekInstance();
    Renderer* r = d ? d->getRenderer() : nullptr;
    ENGINE_ASSERT(r, "RenderTexture: no renderer installed");
    return r;
}

void RenderTexture::begin() {
    Renderer* r = renderer();
    if (!r) return;
    // The queued command holds this reference, so the framebuffer is not deleted before the
    // command has run, even if the node is released meanwhile.
    RefPtr<RenderTexture> self(this);
    GLuint fbo = _fbo;
    int w = _width, h = _height;
    r->addCustomCommand([r, self, fbo, w, h] { r->pushTarget(fbo, w, h); }, Renderer::StepTarget::Push);
}

void RenderTexture::end() {
    Renderer* r = renderer();
    if (!r) return;
    // Names no texture, it just pops the current target, so pairs of begin and end must nest.
    r->addCustomCommand([r] { r->popTarget(); }, Renderer::StepTarget::Pop);
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    Renderer* r = renderer();
    if (!r) return;
    RefPtr<RenderTexture> self(this);
    GLuint fbo = _fbo;
    int w = _width, h = _height;
    r->addCustomCommand([r, self, fbo, w, h, red, green, blue, alpha] {
        // Pushes and pops its own target, so clear works outside begin and end and leaves the
        // target as it found it.
        r->pushTarget(fbo, w, h);
        // Stored premultiplied, like everything drawn into it.
        glClearColor(red * alpha, green * alpha, blue * alpha, alpha);
        glClear(GL_COLOR_BUFFER_BIT);
        r->popTarget();
    }, Renderer::StepTarget::Same);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Queued first, so that the clearing does not wipe what is drawn after begin.
    clear(r, g, b, a);
    begin();
}

void RenderTexture::drawNode(Node* node) {
    Renderer* r = renderer();
    if (!r || !node) return;
    Node* parent = node->getParent();
    node->visit(r, parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

// An empty result means refusal. Relative names with a ".." component, such as "a/../b", are
// refused, while "a..b" passes because the dots are not a whole component.
std::string RenderTexture::pathForSave(const std::string& fileName) {
    if (fileName.empty() || fileName.back() == '/') return {};
    if (fileName[0] == '/') return fileName;
    // Only names inside the writable folder: no way up out of it.
    if (fileName == ".." || fileName.rfind("../", 0) == 0 || fileName.find("/../") != std::string::npos ||
        (fileName.size() >= 3 && fileName.compare(fileName.size() - 3, 3, "/..") == 0)) {
        return {};
    }
    std::string folder = RenderPaths::getWritablePath();
    if (folder.empty()) return {};
    // No separator is added, so the writable path has to end in its own slash.
    return folder + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, Image::Format format, bool isRGBA, SaveCallback callback) {
    std::string path = pathForSave(fileName);
    if (path.empty()) {
        log("RenderTexture: cannot save \"%s\": %s", fileName.c_str(),
            RenderPaths::getWritablePath().empty() ? "no writable folder is set" : "not a file name in the writable folder");
        return false;
    }
    Renderer* r = renderer();
    if (!r) return false;
    RefPtr<RenderTexture> self(this);
    // The pixels are read when this runs, not when saveToFile is called. self keeps the node alive
    // for the reading and for the callback.
    r->addCustomCommand([self, path, format, isRGBA, callback] {
        std::vector<uint8_t> px = self->readPixels(true);
        if (!isRGBA) {
            // Alpha is overwritten after the colours became straight, so a half-transparent red
            // stored as (128, 0, 0, 128) is saved as full red (255, 0, 0), and fully transparent
            // pixels as black.
            for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        }
        Image img;
        bool ok = img.initWithRawData(px.data(), self->_width, self->_height) && img.saveToFile(path, format);
        if (callback) callback(self.get(), path, ok);
    }, Renderer::StepTarget::Same);
    return true;
}

std::vector<uint8_t> RenderTexture::readPixels(bool topDown) const {
    std::vector<uint8_t> px(static_cast<std::size_t>(_width) * _height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // px has no room for padding between rows. With an alignment of 8, a row of 3 pixels would
    // take 16 bytes instead of 12 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Back from premultiplied to straight alpha, as files and images hold it.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        // Nothing can be recovered from zero alpha, and the division below must not see it.
        if (a == 0) {
            px[i] = px[i + 1] = px[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // Adding a / 2 rounds to the nearest value: 50 at alpha 100 gives (12750 + 50) / 100 =
            // 128. A channel greater than its alpha would exceed 255, hence the cap below.
            unsigned v = (px[i + k] * 255u + a / 2) / a;
            px[i + k] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    // glReadPixels delivers the bottom row first. Rows are swapped from the outside in, and with
    // an odd height the middle one stays: of 5 rows, 0 and 4, then 1 and 3 change places.
    if (topDown) {
        std::size_t stride = static_cast<std::size_t>(_width) * 4;
        std::vector<uint8_t> row(stride);
        for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
            std::memcpy(row.data(), &px[top * stride], stride);
            std::memcpy(&px[top * stride], &px[bottom * stride], stride);
            std::memcpy(&px[bottom * stride], row.data(), stride);
        }
    }
    return px;
}

Image* RenderTexture::newImage(bool flipImage) {
    if (!_fbo) return nullptr;
    // Without this, drawing still waiting in the queue would be absent from the image.
    if (Renderer* r = renderer()) r->executeNow();
    std::vector<uint8_t> px = readPixels(flipImage);
    // The reference from new passes to the caller on success and is released here on failure.
    auto* img = new Image();
    if (!img->initWithRawData(px.data(), _width, _height)) {
        img->release();
        return nullptr;
    }
    return img;
}

std::vector<Texture2D*> RenderTexture::texturesKeptForWork() const {
    if (!_texture) return {};
    return {_texture.get()};
}

}  // namespace engine
