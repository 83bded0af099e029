// StartLayer: the hot-dog chooser. Six buttons, each with a hot-dog icon, in two rows of three;
// the tapped one gets a highlight frame and its kind goes into the game state; from the first
// choice on, a next button leads to the grill.
//
// DOES: record the chosen kind (DataManager::setHotdogIndex), open the grill once (bake flag
// set, move in from the left over 0.1 s), carry the game's sound switch (stored under "sound"),
// answer the back key with the start-over question (one dialog at a time; yes goes home and
// discards every scene beneath).
// DOES NOT: play sound or music, or remember anything beyond the game state and the setting.
#pragma once

#include "Classes/flow/Screen.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine

class MenuImage;

class StartLayer : public engine::Layer {
public:
    /// Tag of the start-over dialog.
    static constexpr int kDialogTag = 123;

    /// create() and createScene(): a new autoreleased chooser, or a new scene holding one.
    SCREEN_FACTORIES(StartLayer, createScene)

    void onEnter() override;
    void onExit() override;
    bool init() override;

    /// Builds the choice menu with its six buttons.
    void initContent();

    /// A choice button: records its kind and moves the highlight onto it.
    void menuChooseHotdogCallback(engine::Ref* sender);
    /// Next: to the grill, once.
    void menuNextCallback(engine::Ref* sender);
    /// The sound switch: flips the setting.
    void menuSoundCallback(engine::Ref* sender);
    /// The back key opens the start-over question.
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    /// The next button, or null before the first choice.
    MenuImage* getNextButton() const { return _nextItem; }
    /// The highlight frame, or null before the first choice.
    engine::Sprite* getHighlight() const { return _highlight; }
    /// The sound switch.
    engine::MenuItemToggle* getSoundToggle() const { return _soundToggle; }

private:
    void listenToKeys();
    void buildSoundSwitch(engine::Node* parent);

    engine::Size _visibleSize;
    engine::Layer* _contentLayer = nullptr;
    MenuImage* _nextItem = nullptr;
    engine::Sprite* _highlight = nullptr;
    engine::MenuItemToggle* _soundToggle = nullptr;
    bool _muted = false;
    bool _nextEnabled = true;
};
