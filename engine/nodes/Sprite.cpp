/*
 * Shows a rectangle of a texture as one quad, tinted, faded, mirrored or trimmed. Pictures come
 * from the texture cache, an atlas, a frame or a ready texture, and a factory that gets no texture
 * returns null. Every change of picture goes through setTextureRect, which forgets the trim and
 * the current frame, so code that wants to keep those, or a file name, sets them afterwards.
 * Drawing then works only from the stored texture, rectangle, trim offset, flips and program
 * state.
 */
#include "engine/nodes/Sprite.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Create.h"
#include "engine/base/String.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) { return createAutoreleased<Sprite>(&Sprite::initWithFile, path); }

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    if (!tex) return nullptr;
    Sprite* s = createWithTexture(tex, rect);
    if (s) s->_filePath = path;
    return s;
}

Sprite* Sprite::createCentredPart(const std::string& path, const Size& part) {
    Texture2D* tex = TextureCache::getInstance()->addImageCentre(path, part);
    if (!tex) return nullptr;
    Sprite* s = createWithTexture(tex);
    if (s) s->_filePath = path;
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    using InitWithTextureRect = bool (Sprite::*)(Texture2D*, const Rect&);
    // The cast picks one signature of initWithTexture, because the bare name of an overloaded
    // method gives a template nothing to deduce from.
    return createAutoreleased<Sprite>(static_cast<InitWithTextureRect>(&Sprite::initWithTexture), texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = createWithTexture(frame->getTexture(), frame->getRect());
    if (s) s->_filePath = frame->getPath();
    return s;
}

Sprite* Sprite::createInAtlas(const std::string& atlas, const std::string& path) {
    return createAutoreleased<Sprite>(&Sprite::initInAtlas, atlas, path);
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initInAtlas(const std::string& atlas, const std::string& path) {
    if (!Node::init()) return false;
    SpriteFrame* frame = TextureCache::getInstance()->atlas(atlas)->frameFor(path);
    if (!frame) return false;
    // Held as the current frame: the atlas tells by the frame's holders whether it is shown.
    setSpriteFrame(frame);
    // Set after setSpriteFrame, which may have put the frame's own path here.
    _filePath = path;
    return true;
}

// Prefers the source file of the current frame, then the path of the texture; _filePath is not
// consulted, so the answer can differ from the name describeExtra prints.
std::string Sprite::getPictureFile() const {
    if (_currentFrame && !_currentFrame->getSourceFile().empty()) return _currentFrame->getSourceFile();
    return _texture ? _texture->getPath() : std::string();
}

bool Sprite::initWithFile(const std::string& path) {
    if (!Node::init()) return false;
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    if (!tex) return false;
    setTexture(tex);
    _filePath = path;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !Node::init()) return false;
    // Assigned directly, since setTexture would first set the rectangle to the whole texture.
    _texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // A texture handed over directly names no file: the dump must not show the old picture's.
    _filePath.clear();
    _texture = texture;
    // Needed for a null texture, where setTextureRect is not reached; the old rectangle and
    // content size then stay, and draw skips the sprite.
    _currentFrame.reset();
    if (texture) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

// When the picture cannot be loaded the sprite keeps the one it has. The path is stored last
// because the other setTexture clears it.
void Sprite::setTexture(const std::string& path) {
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    if (!tex) return;
    setTexture(tex);
    _filePath = path;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    _trimOffset = Vec2::ZERO;
    _currentFrame.reset();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The frame may be the current one, held by nothing else; setTextureRect drops that reference,
    // so this one keeps it alive until it is stored again below.
    RefPtr<SpriteFrame> keep(frame);
    _texture = frame->getTexture();
    if (!frame->getPath().empty()) _filePath = frame->getPath();
    setTextureRect(frame->getRect());
    if (frame->isTrimmed()) {
        const Size whole = frame->getOriginalSize();
        // Replaces the size of the trimmed part, so anchor and layout follow the whole picture and
        // differently trimmed frames stay aligned.
        setContentSize(whole);
        // The frame counts from the picture's top left, the node from its bottom left.
        _trimOffset = Vec2(frame->getTrimOffset().x, whole.height - frame->getTrimOffset().y - _rect.size.height);
    }
    _currentFrame = frame;
}

// Makes a frame for a plain texture on first request and keeps it, so later calls return the same
// one until the picture changes. Null without a texture.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_currentFrame && _texture) {
        _currentFrame = SpriteFrame::createWithTexture(_texture.get(), _rect);
        if (_currentFrame) _currentFrame->setPath(_filePath);
    }
    return _currentFrame.get();
}

void Sprite::setGLProgram(GLProgram* program) {
    if (!program) {
        _programState.reset();
        return;
    }
    _programState = GLProgramState::create(program);
}

void Sprite::setGLProgramState(GLProgramState* state) { _programState = state; }

GLProgram* Sprite::getGLProgram() const {
    if (_programState) return _programState->getGLProgram();
    return GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kSprite);
}

// Unlike getGLProgram, asking here gives the sprite a state of its own, which draw passes on from
// then on.
GLProgramState* Sprite::getGLProgramState() {
    if (!_programState) {
        GLProgram* p = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kSprite);
        if (p) _programState = GLProgramState::create(p);
    }
    return _programState.get();
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // The rectangle is in design points; a dense texture has more texels per point.
    const Size whole = _texture->getContentSize();
    const float tw = whole.width, th = whole.height;
    // A rectangle from x 50 to 150 in a texture 200 points wide gives 0.25 to 0.75.
    float u0 = _rect.getMinX() / tw, u1 = _rect.getMaxX() / tw;
    // Rect y runs down from the picture's top; textures from files store that top row first,
    // render targets store it last.
    float vTop = _rect.getMinY() / th, vBottom = _rect.getMaxY() / th;
    if (_texture->isUpsideDown()) {
        vTop = 1.f - vTop;
        vBottom = 1.f - vBottom;
    }
    // Only the texture coordinates swap; the corners keep their order.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vTop, vBottom);

    const Color3B& c = getColor();
    const unsigned o = getOpacity();
    // Colour is premultiplied by opacity. Adding 127 rounds to nearest: 200 at opacity 128 gives
    // 25727 / 255 = 100, and 255 at 255 stays 255.
    Color4B colour(static_cast<uint8_t>((c.r * o + 127) / 255), static_cast<uint8_t>((c.g * o + 127) / 255),
                   static_cast<uint8_t>((c.b * o + 127) / 255), static_cast<uint8_t>(o));

    // A trimmed picture's part sits at its place in the whole picture, mirrored with it.
    const float w = _rect.size.width, h = _rect.size.height;
    const Size picture = getContentSize();
    // In a picture 100 wide, a part 70 wide at offset 5 moves to 100 - 5 - 70 = 25 when mirrored.
    const float x0 = _flippedX ? picture.width - _trimOffset.x - w : _trimOffset.x;
    const float y0 = _flippedY ? picture.height - _trimOffset.y - h : _trimOffset.y;
    // Each corner is transformed by itself, so a rotated or skewed node yields the right quad.
    Vec2 bl = nodeToWorld.apply(Vec2(x0, y0));
    Vec2 br = nodeToWorld.apply(Vec2(x0 + w, y0));
    Vec2 tl = nodeToWorld.apply(Vec2(x0, y0 + h));
    Vec2 tr = nodeToWorld.apply(Vec2(x0 + w, y0 + h));
    Quad q;
    q.bl = {bl.x, bl.y, colour, u0, vBottom};
    q.br = {br.x, br.y, colour, u1, vBottom};
    q.tl = {tl.x, tl.y, colour, u0, vTop};
    q.tr = {tr.x, tr.y, colour, u1, vTop};
    renderer->addQuad(q, _texture.get(), _programState.get(), _blend);
}

void Sprite::describeExtra(std::string& out) const {
    if (!_filePath.empty()) out += " image=" + _filePath;
}

// A frame is either a SpriteFrame or a String holding a path; null or another type leaves the
// picture alone.
void Sprite::showAnimationFrame(Ref* frame) {
    if (auto* f = dynamic_cast<SpriteFrame*>(frame)) {
        setSpriteFrame(f);
    } else if (auto* path = dynamic_cast<String*>(frame)) {
        setTexture(path->getString());
    }
}

Ref* Sprite::currentAnimationFrame() const { return getSpriteFrame(); }

// Lists each texture once, in the order first met, across the animations among this sprite's
// actions.
std::vector<Texture2D*> Sprite::getAnimationTextures() const {
    std::vector<Texture2D*> textures;
    auto add = [&textures](Texture2D* texture) {
        // Also drops null, as when the cache has no texture for a path.
        if (texture && std::find(textures.begin(), textures.end(), texture) == textures.end())
            textures.push_back(texture);
    };
    for (Action* action : actionManager()->getActionsOfTarget(this)) {
        for (Animate* animate : Animate::animationsIn(action)) {
            for (Ref* frame : animate->getAnimation()->getFrames()) {
                if (auto* f = dynamic_cast<SpriteFrame*>(frame)) add(f->getTexture());
                else if (auto* path = dynamic_cast<String*>(frame))
                    add(TextureCache::getInstance()->getTextureForKey(path->getString()));
            }
        }
    }
    return textures;
}

}  // namespace engine
