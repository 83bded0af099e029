#include "Classes/widgets/BaseLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A missing background leaves the layer empty rather than failing the whole screen. Made
    // for every shape of screen, the picture is larger than this one: only what shows is decoded.
    if (engine::Sprite* background = engine::Sprite::createCentredPart("UI/default_background@2x.jpg", visible)) {
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, 0);
    }
    return true;
}
