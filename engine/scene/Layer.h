// Layer: a full-screen node with overridable touch and key handlers.
//
// DOES: take the size of the design area and ignore its anchor for positioning; offer virtual
// handlers for the touch phases and for keys, and register listeners bound to them on demand.
// DOES NOT: draw (colour layers come with the renderer).
#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;
class Event;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;

/// A layer of a screen; screens of the game derive from it.
class Layer : public Node {
public:
    /// A new autoreleased layer, or null.
    static Layer* create();
    bool init() override;

    /// Touch handlers used by setTouchEnabled's listener; began claims nothing by default.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Key handlers used by setKeyboardEnabled's listener.
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

    /// Registers (true) or removes (false) a one-by-one touch listener with scene-graph
    /// priority bound to the touch handlers above.
    void setTouchEnabled(bool enabled, bool swallow = false);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    /// Registers (true) or removes (false) a keyboard listener bound to the key handlers.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }

    /// Registers again the listeners that a cleanup took away (a layer removed with cleanup and
    /// added back hears as it did before).
    void onEnter() override;

    /// Plain defaults; use create() (two-phase creation).
    Layer() = default;
    ~Layer() override;

private:
    EventListenerTouchOneByOne* _touchListener = nullptr;
    EventListenerKeyboard* _keyboardListener = nullptr;
};

}  // namespace engine
