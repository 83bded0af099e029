// Walking the real game to the chooser, the grill and the decoration screen, and holding the
// grill's fork, for the tests of those screens. Where a step leads and how long its move-in
// lasts come from the game's route (SceneFlow::kRoute).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameHost.h"

namespace flow {

/// What a walk waits beyond a move-in, so that the new screen has run frames of its own.
constexpr double kSettleSeconds = 0.1;
/// Held in the flames this long, the hot dog is cooked and its next button shows (a little past
/// the tick, so that the tick has run).
constexpr double kCookedSeconds = BakeHotDog::kSecondsToCook + kSettleSeconds;

/// Waits until the screen that way leads to has moved in and settled.
inline void arrive(GameHost& host, SceneFlow::Way way) { host.wait(SceneFlow::leg(way).seconds + kSettleSeconds); }

/// Home, past the loading picture, then start: the chooser, once it has moved in.
inline StartLayer* openChooser(GameHost& host) {
    host.wait(HomeLayer::kLoadingSeconds + kSettleSeconds);
    engine::Node* start = host.find("HomeLayer/Menu/MenuImage[0]");
    if (!start) return nullptr;
    host.tap(GameHost::centreOf(start));
    arrive(host, SceneFlow::Way::Start);
    return host.first<StartLayer>();
}

/// The chooser's button for kind (its tag), or null.
inline MenuImage* choiceButton(GameHost& host, int kind) {
    StartLayer* chooser = host.first<StartLayer>();
    if (!chooser) return nullptr;
    for (MenuImage* b : host.all<MenuImage>(chooser))
        if (b->getTag() == kind && b != chooser->getNextButton()) return b;
    return nullptr;
}

/// The path of the picture a menu item shows in its normal state.
inline std::string pictureOf(const engine::Node* item) {
    auto* menuItem = dynamic_cast<const engine::MenuItemSprite*>(item);
    auto* sprite = menuItem ? dynamic_cast<const engine::Sprite*>(menuItem->getNormalImage()) : nullptr;
    return sprite ? sprite->getFilePath() : std::string();
}

/// Through home and the chooser (kind tapped, next) into the grill, once it has moved in.
inline BakeHotDog* openGrill(GameHost& host, int kind) {
    if (!openChooser(host)) return nullptr;
    MenuImage* button = choiceButton(host, kind);
    if (!button) return nullptr;
    host.tap(GameHost::centreOf(button));
    MenuImage* next = host.first<StartLayer>()->getNextButton();
    if (!next) return nullptr;
    host.tap(GameHost::centreOf(next));
    arrive(host, SceneFlow::Way::ChooserNext);
    return host.first<BakeHotDog>();
}

/// The picture on the fork, or "" when the fork is empty.
inline std::string onFork(const BakeHotDog* grill) {
    const engine::Sprite* hotdog = grill->getHotdogSprite();
    return hotdog ? hotdog->getFilePath() : std::string();
}

inline std::string hotdogPicture(int kind, int stage) {
    return "other/hotdog/hotdog" + std::to_string(kind) + "/hotdog" + std::to_string(kind) + "_" +
           std::to_string(stage) + ".png";
}

/// A finger on the fork. It places the hot dog (the fork's upper right corner) where a test
/// wants it by moving by the difference, as a child's finger would.
class Hand {
public:
    Hand(GameHost& host, BakeHotDog* grill) : _host(host), _grill(grill) {}

    /// Puts the finger down on the middle of the fork.
    void grab() {
        _finger = GameHost::centreOf(_grill->getForkSprite());
        _host.down(_finger.x, _finger.y);
    }
    /// One move that brings the fork's upper right corner to point (design points).
    void hotdogTo(const engine::Vec2& point) {
        engine::Vec2 corner = hotdogPoint();
        _finger = _finger + (point - corner);
        _host.move(_finger.x, _finger.y);
    }
    /// One move by delta.
    void moveBy(const engine::Vec2& delta) {
        _finger = _finger + delta;
        _host.move(_finger.x, _finger.y);
    }
    void release() { _host.up(_finger.x, _finger.y); }

    /// Where the hot dog sits now: the fork's upper right corner.
    engine::Vec2 hotdogPoint() const {
        const engine::Sprite* fork = _grill->getForkSprite();
        const engine::Size size = fork->getContentSize();
        return fork->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
    }
    /// A point well inside the flames.
    engine::Vec2 inFire() const { return _grill->getFireSprite()->getPosition() + engine::Vec2(0, 40); }
    /// A point beside the flames, to the left of the campfire and clear of the edges.
    engine::Vec2 outOfFire() const {
        const engine::Sprite* fire = _grill->getFireSprite();
        return fire->getPosition() - engine::Vec2(fire->getContentSize().width / 2 + 40, 0);
    }

private:
    GameHost& _host;
    BakeHotDog* _grill;
    engine::Vec2 _finger;
};

/// Through the grill: the fork held in the flames until the hot dog is cooked, then
/// next, and the decoration screen once it has moved in; null when a step is missing.
inline DecorateLayer* openDecoration(GameHost& host, int kind) {
    BakeHotDog* grill = openGrill(host, kind);
    if (!grill || !grill->getForkSprite() || !grill->getFireSprite()) return nullptr;
    Hand hand(host, grill);
    hand.grab();
    hand.hotdogTo(hand.inFire());
    host.wait(kCookedSeconds);
    hand.release();
    MenuImage* next = grill->getNextItem();
    if (!next) return nullptr;
    host.tap(GameHost::centreOf(next));
    arrive(host, SceneFlow::Way::GrillNext);
    return host.first<DecorateLayer>();
}

/// True while a texture loaded from the picture at path (a full path, or an asset path at any
/// density) is alive: asked of the textures themselves, so one held anywhere, cached or not, counts.
inline bool pictureHeld(const std::string& path) {
    for (const engine::TextureAtlas* atlas : engine::TextureCache::getInstance()->atlases())
        if (atlas->holds(path)) return true;
    const std::string tail = "/" + path;
    const auto endsWith = [](const std::string& p, const std::string& end) {
        return p.size() >= end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0;
    };
    for (const engine::Texture2D* t : engine::Texture2D::liveTextures()) {
        std::string p = t->getPath();
        // A part cut from the picture is kept under its key and "#" what.
        const std::size_t derived = p.find('#');
        if (derived != std::string::npos) p.resize(derived);
        if (p == path || endsWith(p, tail)) return true;
    }
    return false;
}

/// Counts game time in whole frames from a starting frame, so a test can step to moments.
class Clock {
public:
    /// frames: the frames already run since the moment counted as 0.
    Clock(GameHost& host, long frames = 0) : _host(host), _frames(frames) {}
    /// Runs frames until seconds have passed since 0.
    void until(double seconds) {
        long target = std::lround(seconds * 60);
        if (target > _frames) _host.frames(target - _frames);
        _frames = std::max(_frames, target);
    }
    /// Counts frames run by a touch or key of the test.
    void ran(long frames) { _frames += frames; }

private:
    GameHost& _host;
    long _frames;
};

}  // namespace flow
