/*
 * Builds autoreleased frames over a texture: both path factories load through the texture cache
 * and finish in createWithTexture, where the object is made, and setTrim may mark it trimmed
 * afterwards.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& path) {
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    if (!tex) return nullptr;
    // The size is in points, so a picture 200 pixels wide with content scale 2 gives a rectangle
    // 100 wide.
    SpriteFrame* f = createWithTexture(tex, Rect(Vec2::ZERO, tex->getContentSize()));
    if (f) f->_path = path;
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& path, const Rect& rect) {
    Texture2D* tex = TextureCache::getInstance()->addImage(path);
    if (!tex) return nullptr;
    SpriteFrame* f = createWithTexture(tex, rect);
    if (f) f->_path = path;
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->_texture = texture;
    f->_rect = rect;
    f->autorelease();
    return f;
}

void SpriteFrame::setTrim(const Vec2& offset, const Size& originalSize) {
    _trimmed = true;
    _trimOffset = offset;
    _originalSize = originalSize;
}

}  // namespace engine
