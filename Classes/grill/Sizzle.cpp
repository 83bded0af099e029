#include "Classes/grill/Sizzle.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace {

// Where the puffs start across the node's place, in turn: a few points left and right of it, so
// they rise as a little column rather than one on top of another.
const float kSideways[] = {0.f, -22.f, 18.f, -10.f, 26.f};
// A puff grows as it rises, from a wisp to a cloud as tall as the hot dog on the fork.
const float kStartScale = 0.7f;
const float kEndScale = 1.5f;

}  // namespace

Sizzle* Sizzle::create(const std::string& picture) {
    Sizzle* sizzle = new (std::nothrow) Sizzle();
    if (sizzle && sizzle->initWithPicture(picture)) return static_cast<Sizzle*>(sizzle->autorelease());
    delete sizzle;
    return nullptr;
}

bool Sizzle::initWithPicture(const std::string& picture) {
    if (!Node::init()) return false;
    engine::Sprite* probe = engine::Sprite::create(picture);
    if (!probe) {
        engine::log("Sizzle: no picture %s; nothing rises", picture.c_str());
        return false;
    }
    _picture = picture;
    return true;
}

void Sizzle::setOn(bool on) {
    if (on == _on) return;
    _on = on;
    if (_on) {
        startPuff();
        _sinceLastPuff = 0.f;
        scheduleUpdate();
    }
}

void Sizzle::startPuff() {
    engine::Sprite* puff = engine::Sprite::create(_picture);
    if (!puff) return;
    puff->setPosition(kSideways[_puffs % (sizeof kSideways / sizeof kSideways[0])], 0.f);
    puff->setScale(kStartScale);
    addChild(puff);
    ++_puffs;
}

void Sizzle::update(float dt) {
    if (_on) {
        _sinceLastPuff += dt;
        if (_sinceLastPuff >= kPuffSeconds) {
            _sinceLastPuff -= kPuffSeconds;
            startPuff();
        }
    }
    // A puff rises at an even pace, so its height tells its age. Walked on a copy: a finished
    // puff leaves the children meanwhile.
    const engine::Vector<engine::Node> children = getChildren();
    for (engine::Node* puff : children) {
        const float age = puff->getPositionY() / kRise * kRiseSeconds + dt;
        if (age >= kRiseSeconds) {
            puff->removeFromParent();
            continue;
        }
        const float t = age / kRiseSeconds;
        puff->setPositionY(t * kRise);
        puff->setScale(kStartScale + (kEndScale - kStartScale) * t);
        puff->setOpacity(static_cast<uint8_t>(255 * std::min(1.f, 2.f * (1.f - t))));
    }
    // Off and every puff gone: nothing moves here until it is turned on again.
    if (!_on && getChildrenCount() == 0) unscheduleUpdate();
}
