/*
 * Shows a picture through one sprite child: creation with a path and later changes both go through
 * loadTexture, which swaps the child and resizes the widget to it.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

ImageView* ImageView::create(const std::string& path) {
    return createAutoreleased<ImageView>(&ImageView::initWithFile, path);
}

bool ImageView::init() { return initWithFile(""); }

bool ImageView::initWithFile(const std::string& path) {
    if (!Widget::init()) return false;
    // Widgets are placed by their anchor; the middle, like sprites, until the game sets one.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return path.empty() || loadTexture(path);
}

bool ImageView::loadTexture(const std::string& path) {
    // Made before the old sprite is touched, so a failure leaves picture, path and size as they
    // were; during creation it makes initWithFile fail.
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        log("ImageView: cannot load %s", path.c_str());
        return false;
    }
    if (_sprite) removeChild(_sprite, true);
    _sprite = sprite;
    _path = path;
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(Vec2::ZERO);
    addChild(sprite, -1);
    setContentSize(sprite->getContentSize());
    return true;
}

}  // namespace engine
