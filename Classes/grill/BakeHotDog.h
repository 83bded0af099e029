// BakeHotDog: the campfire screen. The child drags the chosen raw hot dog on its fork into the
// flames; while it is there a 2 s timer cooks it through its stages, a next button shows when
// it is done, and a hot dog left too long burns, falls away and is replaced by a fresh one.
//
// DOES: in grilling mode (bake flag true, entered from the chooser) run the fork, the in-fire
// test and the grill timer, and lead on to decoration once; in view-only mode (bake flag false,
// pushed by the decoration screen) show the campfire and a next button that pops back; play the
// grill music, carry the sound switch, answer the back key with the start-over question; let the
// picture of each stage go when the hot dog leaves it.
// DOES NOT: keep anything after it is gone (the game state says which kind and which mode).
#pragma once

#include <string>

#include "Classes/flow/Screen.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class Layer;
class MenuItemToggle;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class MenuImage;
class Sizzle;

class BakeHotDog : public engine::Layer {
public:
    /// Tag of the start-over dialog.
    static constexpr int kDialogTag = 123;
    /// Seconds between two ticks of the grill timer.
    static constexpr float kTickSeconds = 2.f;
    /// The ticks of one hot dog, by the step they reach: 0-2 cook, 3 is done (next shown), 4
    /// burnt (next gone), 5 the fork is empty, 6 the fork swings out for a fresh one. Out of the
    /// fire the timer holds only below kStepFallen.
    static constexpr int kStepDone = 3;
    static constexpr int kStepBurnt = 4;
    static constexpr int kStepFallen = 5;
    static constexpr int kStepSwing = 6;
    /// Seconds in the flames until the hot dog is cooked (the tick that reaches kStepDone).
    static constexpr float kSecondsToCook = kTickSeconds * (kStepDone + 1);
    /// Seconds in the flames until it burns.
    static constexpr float kSecondsToBurn = kTickSeconds * (kStepBurnt + 1);
    /// The hot dog's scale on the fork.
    static constexpr float kHotdogScale = 0.3f;
    /// The scale of the campfire's logs and flames.
    static constexpr float kFireScale = 0.75f;

    /// create() and createScene(): a new autoreleased grill, or a new scene holding one.
    SCREEN_FACTORIES(BakeHotDog, createScene)

    /// Reads the visible size, the chosen kind and the sound setting.
    BakeHotDog();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Creates the next button and adds it to the grill layer.
    void btnNext();
    /// The campfire, its animated flames and the grill music.
    void fire();
    /// The fork, its touch listener and the first raw hot dog.
    void addHotDog();
    /// The grill timer's tick (dt is not used).
    void bakeHotdog(float dt);
    /// A fresh raw hot dog on the fork; the timer stays frozen until the next move in the fire.
    void oneMoerHotdog();

    void menuSoundCallback(engine::Ref* sender);
    void menuNextCallback(engine::Ref* sender);
    /// The fork claims a touch that begins on it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The fork follows the finger; the hot dog's place decides whether the grill runs.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The back key opens the start-over question.
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    // What tests and the tree need to see of the grill.
    engine::Layer* getGrillLayer() const { return _grillLayer; }
    engine::Sprite* getForkSprite() const { return _forkSprite; }
    engine::Sprite* getHotdogSprite() const { return _hotdogSprite; }
    engine::Sprite* getFireSprite() const { return _fireSprite; }
    MenuImage* getNextItem() const { return _nextItem; }
    /// The steam off the hot dog in the flames and the smoke off a burnt one (null without
    /// their pictures or a fork).
    Sizzle* getSteam() const { return _steam; }
    Sizzle* getSmoke() const { return _smoke; }
    engine::MenuItemToggle* getSoundToggle() const { return _soundToggle; }
    int getHotdogIndex() const { return _hotdogIndex; }
    int getBakeStep() const { return _bakeStep; }
    bool isBakeStarted() const { return _bakeStarted; }
    /// The fork's home position: half its width from the left edge, half-way up.
    engine::Vec2 forkHome() const;
    /// True when the point (grill layer space) is in the flames, as the hot dog's place is tested.
    bool isInFire(const engine::Vec2& point) const;

private:
    /// Puts the picture of kind, stage on the fork's upper right corner as the hot dog.
    void putOnFork(int kind, int stage);
    /// Removes the hot dog from the fork and lets its picture go unless next (the picture that
    /// follows; empty for none) is the same.
    void takeHotdogOff(const std::string& next);
    /// Where the hot dog's puffs rise with the fork at forkPosition (grill layer space).
    engine::Vec2 hotdogPlace(const engine::Vec2& forkPosition) const;
    /// Moves the steam and the smoke along with the fork.
    void followFork(const engine::Vec2& forkPosition);
    void setSteaming(bool on);
    void setSmoking(bool on);
    /// Holds the grill timer while keeping the back key (and every listener of this layer) alive.
    void freezeGrill();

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
    Sizzle* _steam = nullptr;
    Sizzle* _smoke = nullptr;
    engine::EventListenerKeyboard* _keyListener = nullptr;
    bool _nextEnabled = true;
    bool _musicPending = true;
};
