// ScribbleTouchNode: a ScribbleNode that can paint where a finger goes.
//
// DOES: listen to touches with fixed priority 1 (after every listener of the scene graph, so
// buttons and dialogs are asked first); while enabled and in the running scene, claim and
// swallow a touch and paint where it begins, along every move and where it ends (each of the
// three can be switched off).
// DOES NOT: start enabled: a screen that paints by touch itself (the eating screen bites once,
// where a touch ends) leaves it off, so the canvas neither claims touches nor paints on its own.
#pragma once

#include "Classes/scribble/ScribbleNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class ScribbleTouchNode : public ScribbleNode {
public:
    /// A new autoreleased touch canvas of size, not enabled; null when it cannot be made.
    static ScribbleTouchNode* create(const engine::Size& size);
    /// The canvas, then the touch listener (fixed priority 1, swallowing what it claims).
    bool initWithSize(const engine::Size& size) override;
    /// Unregisters and releases the touch listener.
    ~ScribbleTouchNode() override;

    /// Claims a touch (while enabled and running) and paints where it begins, if asked.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    /// Paints the segment from the touch's location back towards its previous one, if asked.
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    /// Paints where the touch ends, if asked.
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    /// True when touches are claimed and painted.
    bool isEnabled() const { return _enabled; }
    /// Turns touch painting on or off (off from the start).
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// Which phases of a claimed touch paint (all three from the start).
    void setPaintOnBegan(bool paint) { _paintOnBegan = paint; }
    void setPaintOnMoved(bool paint) { _paintOnMoved = paint; }
    void setPaintOnEnded(bool paint) { _paintOnEnded = paint; }

    /// Plain defaults; use create (two-phase creation).
    ScribbleTouchNode() = default;

private:
    // Off: the eating screen bites once per touch itself, where the touch ends.
    bool _enabled = false;
    bool _paintOnBegan = true;
    bool _paintOnMoved = true;
    bool _paintOnEnded = true;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // one reference
};
