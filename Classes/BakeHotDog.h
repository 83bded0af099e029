// BakeHotDog: the campfire screen. The child drags the chosen hot dog on its fork into the
// flames, where it cooks through its stages on a 2 s timer; when it is done a next button leads
// on to decoration; left too long it burns, falls away and a fresh one comes on the fork.
//
// DOES: in grilling mode (entered forward from the chooser) run the fork, the grill timer and
// its stages; in view-only mode (pushed from decoration) show the fire and a next button that
// pops back; play the grill music unless sound is off; carry the sound switch; answer the back
// key with the start-over question, paused behind it.
// DOES NOT: keep anything after it is left: the game state carries the chosen kind only.
#pragma once

#include "engine/base/Create.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine
class MenuImage;

class BakeHotDog : public engine::Layer {
public:
    /// Tag of the start-over dialog.
    static constexpr int kDialogTag = 123;
    /// Seconds between grill-timer ticks.
    static constexpr float kTickSeconds = 2.0f;
    /// Scale of the hot dog on the fork.
    static constexpr float kHotdogScale = 0.3f;

    /// A new autoreleased grill screen, or null.
    ENGINE_CREATE_FUNC(BakeHotDog)
    /// A new scene holding a new grill screen at z 0.
    static engine::Scene* createScene();

    BakeHotDog();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Creates the next button and adds it to the grill layer.
    void btnNext();
    /// Creates the campfire and the animated flames and starts the music.
    void fire();
    /// Creates the fork with its touch listener and the first raw hot dog.
    void addHotDog();
    /// The grill timer's tick.
    void bakeHotdog(float dt);
    /// Puts a fresh raw hot dog on the fork and freezes the timer until the fork is in the fire.
    void oneMoerHotdog();

    void menuSoundCallback(engine::Ref* sender);
    void menuNextCallback(engine::Ref* sender);
    /// The fork's touches: claimed when they begin on the fork; moves drag it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    /// For tests and the tree dump: the current state of the grill.
    int getBakeStep() const { return _bakeStep; }
    bool isBakeStarted() const { return _bakeStarted; }
    engine::Sprite* getForkSprite() const { return _forkSprite; }
    engine::Sprite* getHotdogSprite() const { return _hotdogSprite; }
    engine::Sprite* getFireSprite() const { return _fireSprite; }
    MenuImage* getNextItem() const { return _nextItem; }
    /// The fork's place before the child moves it, in the scene layer's coordinates.
    engine::Vec2 forkHomePosition() const;
    /// True when a point (the fork's upper right corner) lies in the flames' test area.
    bool isInFire(const engine::Vec2& point) const;

private:
    void buildBackground();
    void putHotdogOnFork(int kind, int stage);
    /// Pauses the timer and actions of the screen but keeps its key listener hearing.
    void holdTimer();
    void logFirePosition(const engine::Vec2& point) const;

    engine::Size _visibleSize;
    engine::Layer* _grillLayer = nullptr;
    bool _muted = false;
    engine::MenuItemToggle* _soundToggle = nullptr;
    int _hotdogIndex = 0;
    engine::Sprite* _forkSprite = nullptr;
    engine::Sprite* _hotdogSprite = nullptr;
    engine::Sprite* _fireSprite = nullptr;
    bool _bakeStarted = false;
    int _bakeStep = 0;
    MenuImage* _nextItem = nullptr;
    engine::EventListenerKeyboard* _keyListener = nullptr;
    bool _nextEnabled = true;
    bool _musicPending = true;
};
