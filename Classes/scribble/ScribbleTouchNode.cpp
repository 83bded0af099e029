#include "Classes/scribble/ScribbleTouchNode.h"

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace {
// After every listener with scene-graph priority: menus and dialogs take their touches first.
const int kListenerPriority = 1;
}  // namespace

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size) {
    return createSized<ScribbleTouchNode>(size);
}

bool ScribbleTouchNode::initWithSize(const engine::Size& size) {
    if (!ScribbleNode::initWithSize(size)) return false;
    engine::EventDispatcher* dispatcher = eventDispatcher();
    if (!dispatcher) return false;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
    _touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
    dispatcher->addEventListenerWithFixedPriority(_touchListener, kListenerPriority);
    return true;
}

ScribbleTouchNode::~ScribbleTouchNode() {
    if (!_touchListener) return;
    // A fixed-priority listener is tied to no node: it must go before its callbacks dangle.
    engine::Director* director = engine::Director::peekInstance();
    if (engine::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr)
        dispatcher->removeEventListener(_touchListener);
    _touchListener->release();
}

bool ScribbleTouchNode::touchBegan(engine::Touch* touch, engine::Event*) {
    // A fixed-priority listener hears touches even while its node is off the running scene.
    if (!isEnabled() || !isRunning()) return false;
    if (_paintOnBegan) paint(touch->getLocation());
    return true;
}

void ScribbleTouchNode::touchMoved(engine::Touch* touch, engine::Event*) {
    if (_paintOnMoved) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(engine::Touch* touch, engine::Event*) {
    if (_paintOnEnded) paint(touch->getLocation());
}
