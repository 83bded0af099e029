#include "engine/transitions/TransitionMoveInR.h"

#include "engine/scene/Director.h"

namespace engine {

TransitionMoveInR* TransitionMoveInR::create(float seconds, Scene* scene) {
    auto* t = new TransitionMoveInR();
    if (t->initWithDuration(seconds, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Vec2 TransitionMoveInR::startOffset() const {
    return Vec2(Director::getInstance()->getVisibleSize().width, 0.f);
}

}  // namespace engine
