#include "Classes/widgets/BaseLayer.h"

#include "Classes/base/Pictures.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

const char* const BaseLayer::kDefaultBackground = "UI/default_background@2x.jpg";

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    showDefault(true);
    return true;
}

void BaseLayer::showDefault(bool shown) {
    if (shown == (_default != nullptr)) return;
    if (!shown) {
        _default->removeFromParentAndCleanup(true);
        _default = nullptr;
        Pictures::letGo(kDefaultBackground);
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A missing background leaves the layer empty rather than failing the whole screen. Made
    // for every shape of screen, the picture is larger than this one: only what shows is decoded.
    _default = engine::Sprite::createCentredPart(kDefaultBackground, visible);
    if (!_default) return;
    _default->setPosition(visible.width / 2, visible.height / 2);
    addChild(_default, 0);
}
