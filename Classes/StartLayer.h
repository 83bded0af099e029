// StartLayer: the hot-dog chooser: six kinds in two rows, a highlight on the chosen one, and
// from the first choice on a next button to the grill.
//
// DOES: record the chosen kind in the game state; open the grill once (the next button is
// one-shot); carry the sound switch; answer the back key with the start-over question.
// DOES NOT: play sound or music.
#pragma once

#include "engine/base/Create.h"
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
    /// Number of kinds of hot dog.
    static constexpr int kKinds = 6;

    /// A new autoreleased chooser, or null.
    ENGINE_CREATE_FUNC(StartLayer)
    /// A new scene holding a new chooser at z 0.
    static engine::Scene* createScene();

    void onEnter() override;
    void onExit() override;
    bool init() override;
    /// Builds the choice menu with its six buttons.
    void initContent();

    /// A choice button: records the kind (the button's tag) and moves the highlight to it.
    void menuChooseHotdogCallback(engine::Ref* sender);
    /// Next: to the grill, once.
    void menuNextCallback(engine::Ref* sender);
    /// The sound switch: flips and stores the setting.
    void menuSoundCallback(engine::Ref* sender);
    /// The back key opens the start-over question.
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

private:
    void listenToKeys();
    void buildBackground();
    void showNextButton();

    engine::Size _visibleSize;
    engine::Layer* _contentLayer = nullptr;
    MenuImage* _nextItem = nullptr;
    engine::Sprite* _highlight = nullptr;
    engine::MenuItemToggle* _soundToggle = nullptr;
    bool _muted = false;
    bool _nextEnabled = true;
};
