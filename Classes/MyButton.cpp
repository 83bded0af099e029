/*
 * Makes a sprite draggable by routing one touch listener to the three handlers. The listener
 * pointer doubles as the "already registered" flag: it survives onExit and is cleared only in
 * cleanup. A touch must be claimed at its start before its moves shift the piece.
 */
#include "MyButton.h"

#include <new>

#include "GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"

const char* const MyButton::kReleaseEffect = "Audios/add.mp3";

MyButton* MyButton::create(const std::string& path) {
    auto* piece = new (std::nothrow) MyButton();
    if (piece && piece->initWithFile(path)) {
        piece->autorelease();
        return piece;
    }
    // Null after a failed allocation, which delete accepts; otherwise a piece whose picture did
    // not load.
    delete piece;
    return nullptr;
}

void MyButton::onEnter() {
    Sprite::onEnter();
    // The decoration scene comes back after the grill or the result screen is popped: its
    // pieces enter again, and one listener each is enough.
    if (_listener) return;
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void MyButton::onExit() { Sprite::onExit(); }

void MyButton::cleanup() {
    Sprite::cleanup();
    // Without this reset the next onEnter would return early and register nothing.
    _listener = nullptr;
}

bool MyButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* parent = getParent();
    if (!parent) return false;
    // The box is in parent coordinates, so the touch is converted first.
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

void MyButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Adding the difference keeps the grabbed spot: a finger going from (100, 50) to (104, 47)
    // shifts the piece by (4, −3).
    setPosition(getPosition() + (touch->getLocation() - touch->getPreviousLocation()));
}

void MyButton::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!GameSettings::isSoundOff())
        engine::AudioEngine::getInstance()->playEffect(kReleaseEffect, false, 1.0f, 0.0f, 1.0f);
}
