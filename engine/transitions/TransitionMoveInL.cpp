#include "engine/transitions/TransitionMoveInL.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionMoveInL* TransitionMoveInL::create(float seconds, Scene* scene) {
    return createAutoreleased<TransitionMoveInL>(&TransitionMoveInL::initWithDuration, seconds, scene);
}

Vec2 TransitionMoveInL::startOffset() const {
    return Vec2(-Director::getInstance()->getVisibleSize().width, 0.f);
}

void TransitionMoveInL::startTransition() {
    Scene* in = getInScene();
    Vec2 home = in->getPosition();
    _home = home;
    in->setPosition(home + startOffset());
    // The director holds the transition until the call-back's finish() has been handed over;
    // should the transition go earlier, its destructor stops the move first.
    _move = Sequence::create({MoveTo::create(getDuration(), home), CallFunc::create([this] { finish(); })});
    _move->retain();
    in->runAction(_move);
}

void TransitionMoveInL::jumpToEnd() {
    Scene* in = getInScene();
    if (!_move || !in) return;
    in->stopAction(_move);
    in->setPosition(_home);
}

TransitionMoveInL::~TransitionMoveInL() {
    if (_move) {
        if (getInScene()) getInScene()->stopAction(_move);
        _move->release();
    }
}

}  // namespace engine
