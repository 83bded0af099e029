// PopLayer: the game's modal yes/no question, a panel in the middle of the screen.
//
// DOES: show the panel with a no and a yes button and, once set, the question text; claim and
// swallow every touch so that nothing beneath it can be touched, and cancel the presses that
// began before it opened for everything drawn beneath it; on no close itself (resuming its
// parent when the game state says the parent paused itself for it); on yes run the caller's
// action and leave closing to it. When its pictures are missing it still shows a plain panel
// (and plain buttons) of the pictures' sizes with working answers.
// DOES NOT: block keys (screens look for the dialog's tag before opening another), animate,
// time out or play sounds.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Sprite;
}

class PopLayer : public engine::Layer {
public:
    /// The dialog's font and size.
    static const char* const kFont;
    static constexpr float kFontSize = 35.f;

    /// A new autoreleased dialog without text, or null.
    ENGINE_CREATE_FUNC(PopLayer)
    bool init() override;
    /// Joining the running scene cancels the presses in progress beneath the dialog.
    void onEnter() override;

    /// Adds the question text to the panel (callers call it once).
    void setContent(const std::string& text);
    /// Stores a copy of the yes action, replacing any earlier one.
    void setClickCallback(const std::function<void()>& callback);

    /// No: closes the dialog.
    void menuNoCallback(engine::Ref* sender);
    /// Yes: runs the yes action, if any.
    void menuYesCallback(engine::Ref* sender);

    /// The dialog claims every touch; moves and ends do nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The panel (the picture, or a plain stand-in of its size; the buttons and the text are its
    /// children).
    engine::Sprite* getPanel() const { return _panel; }

private:
    engine::Sprite* makePanel();
    engine::MenuItem* makeButton(const char* picture, const char* word, const engine::Color4B& colour,
                                 const engine::MenuItem::Callback& callback);
    void buildButtons();
    void listenToEveryTouch();

    std::function<void()> _clickCallback;
    engine::Sprite* _panel = nullptr;
};
