/*
 * Mirrors TransitionMoveInL: only the sign of the start offset differs, so the inherited
 * startTransition and jumpToEnd bring the scene home unchanged.
 */
#include "engine/transitions/TransitionMoveInR.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionMoveInR* TransitionMoveInR::create(float seconds, Scene* scene) {
    return createAutoreleased<TransitionMoveInR>(&TransitionMoveInR::initWithDuration, seconds, scene);
}

Vec2 TransitionMoveInR::startOffset() const {
    return Vec2(Director::getInstance()->getVisibleSize().width, 0.f);
}

}  // namespace engine
