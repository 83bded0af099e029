/*
 * Turns a node into an input surface: touch and key listeners are built on demand and forward to
 * virtual handlers that subclasses override. A non-null listener pointer is the enabled state, and
 * the layer holds its own reference to it. That reference lets onEnter register the same listener
 * again after a cleanup. The callbacks capture the layer without retaining it, so the destructor
 * clears them before it lets go.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::~Layer() {
    // The listeners may outlive this layer inside a running dispatch; unbind them from it.
    if (_touchListener) {
        _touchListener->onTouchBegan = nullptr;
        _touchListener->onTouchMoved = nullptr;
        _touchListener->onTouchEnded = nullptr;
        _touchListener->onTouchCancelled = nullptr;
    }
    if (_keyboardListener) {
        _keyboardListener->onKeyPressed = nullptr;
        _keyboardListener->onKeyReleased = nullptr;
    }
    safeRelease(_touchListener);
    safeRelease(_keyboardListener);
}

bool Layer::init() {
    if (!Node::init()) return false;
    // With the anchor ignored for placement, a layer at (0, 0) has its lower-left corner there,
    // while scale and rotation still work about its middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    Node::onEnter();
    // Node::cleanup unregisters every listener of the node but the layer keeps its own: the
    // enabled state outlives the cleanup, so bring them back when the layer is shown again.
    EventDispatcher* dispatcher = eventDispatcher();
    // A layer removed without cleanup is still registered; the check keeps its listener from being
    // added twice.
    if (_touchListener && !_touchListener->isRegistered())
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    if (_keyboardListener && !_keyboardListener->isRegistered())
        dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::setTouchEnabled(bool enabled, bool swallow) {
    EventDispatcher* dispatcher = eventDispatcher();
    // The old listener goes first even when enabling, so a repeated call can change swallow
    // without leaving two registered.
    if (_touchListener) {
        dispatcher->removeEventListener(_touchListener);
        safeRelease(_touchListener);
    }
    if (!enabled) return;
    _touchListener = EventListenerTouchOneByOne::create();
    // The layer's own reference, given back by the release above or in the destructor.
    _touchListener->retain();
    _touchListener->setSwallowTouches(swallow);
    // These calls are virtual, so a subclass's overrides receive the touches.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = eventDispatcher();
    // As for touch: replace, never stack, so one key press reaches the handlers once.
    if (_keyboardListener) {
        dispatcher->removeEventListener(_keyboardListener);
        safeRelease(_keyboardListener);
    }
    if (!enabled) return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->retain();
    _keyboardListener->onKeyPressed = [this](KeyCode c, Event* e) { onKeyPressed(c, e); };
    _keyboardListener->onKeyReleased = [this](KeyCode c, Event* e) { onKeyReleased(c, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

}  // namespace engine
