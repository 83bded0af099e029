// MyButton: a piece on the dish (the cooked hot dog, a bun, a sauce, …) that the child drags
// with one finger.
//
// DOES: claim a touch that begins on the piece (the piece drawn on top is asked first and
// swallows the touch, so only it follows the finger); move by the finger's motion, but keep at
// least a finger's width of what it shows (its picture's visible pixels, not their transparent
// margin) on the screen along each axis, so that a piece pushed off an edge can be taken back;
// play "Audios/add.mp3" when the finger lifts, unless the "sound" setting says off.
// DOES NOT: know the decoration screen, snap or remove itself, or handle a cancelled touch.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

/// A draggable picture; owned by its parent layer.
class MyButton : public engine::Sprite {
public:
    /// The effect played when the finger lifts.
    static const char* const kReleaseEffect;
    /// Points of the shown picture that stay on the screen along each axis (all of a smaller one).
    static constexpr float kKeptOnScreen = 40.f;

    /// A new autoreleased piece showing the picture at path, or null when it cannot be loaded;
    /// with an atlas name, the picture comes from that atlas's shared pages (Sprite::createInAtlas).
    static MyButton* create(const std::string& path, const std::string& atlas = "");

    /// Joins the running scene and starts listening for touches (once per piece: entering
    /// again after the scene is popped back to keeps the one listener).
    void onEnter() override;
    void onExit() override;
    /// Ends the piece's listener too, so that a piece added again listens afresh.
    void cleanup() override;

    /// Claims the touch when it begins inside the piece's box in its parent.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Moves by the finger's motion since the previous event, as far as the screen lets it.
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// Plays the release effect while sound is on; the piece stays where it is.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    MyButton() = default;

    /// The rectangle of the picture's visible pixels, in the piece's own space (the whole
    /// picture when its file cannot be read again); read from the file at the first drag.
    const engine::Rect& shownPart();

private:
    /// position moved back just far enough that kKeptOnScreen points of the shown part stay on
    /// the visible screen on both axes.
    engine::Vec2 keptOnScreen(const engine::Vec2& position);

    engine::EventListenerTouchOneByOne* _listener = nullptr;  // held by the event dispatcher
    engine::Rect _shownPart;
    bool _shownPartKnown = false;
};
