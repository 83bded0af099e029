// EventDispatcher: hands touches and keys to the listeners, in priority order.
//
// DOES: register listeners with scene-graph priority (the node drawn on top is asked first) or
// with fixed priority (asked after every scene-graph listener, lower value first, arrival order
// breaking ties); track touches by id and convert between view and design coordinates; keep
// listeners of paused nodes, and of nodes outside the running scene, from hearing anything;
// stay consistent when a callback adds or removes listeners (itself included) or changes the
// scene.
// DOES NOT: dispatch while disabled or while the director blocks input (transitions); own the
// nodes of its listeners.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

/// The director owns one.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    /// Registers listener (retained) for node; it hears only while node is in the running
    /// scene and not paused. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers listener (retained) with a fixed priority, asked after the scene-graph ones.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Unregisters and releases listener; safe from inside its own callback.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of node (and of its subtree when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Unregisters every listener.
    void removeAllEventListeners();
    /// Makes node's listeners (and its subtree's when recursive) deaf until resumed.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Input blocked by the engine itself (during transitions); separate from setEnabled.
    void setInputBlocked(bool blocked) { _blocked = blocked; }
    bool isInputBlocked() const { return _blocked; }

    /// One touch event at a point in view pixels (origin top-left), as the window gives it.
    void dispatchTouchInView(TouchPhase phase, int id, const Vec2& viewPoint);
    /// One touch event at a point in design points (origin bottom-left), as scripts give it.
    void dispatchTouchInDesign(TouchPhase phase, int id, const Vec2& designPoint);
    void dispatchTouchBegan(int id, const Vec2& viewPoint) { dispatchTouchInView(TouchPhase::BEGAN, id, viewPoint); }
    void dispatchTouchMoved(int id, const Vec2& viewPoint) { dispatchTouchInView(TouchPhase::MOVED, id, viewPoint); }
    void dispatchTouchEnded(int id, const Vec2& viewPoint) { dispatchTouchInView(TouchPhase::ENDED, id, viewPoint); }
    void dispatchTouchCancelled(int id, const Vec2& viewPoint) { dispatchTouchInView(TouchPhase::CANCELLED, id, viewPoint); }
    /// Cancels every touch in progress (claimants get onTouchCancelled).
    void cancelAllTouches();
    /// Takes the touches in progress away from the listeners of every node drawn beneath node
    /// in node's scene (a modal layer that has just opened): each such claimant hears
    /// onTouchCancelled and forgets the touch. node's own subtree, nodes drawn above it and
    /// fixed-priority listeners keep theirs.
    void cancelTouchesBeneath(const Node* node);
    /// One key press (pressed true) or release.
    void dispatchKey(KeyCode code, bool pressed);

    /// Number of registered listeners (for tests and leak hunting).
    std::size_t getListenerCount() const { return _listeners.size(); }

private:
    void addListener(EventListener* listener);
    bool canHear(const EventListener* listener) const;
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    void dispatchTouch(TouchPhase phase, int id, const Vec2& designPoint, const Vec2& viewPoint);
    void collectListenersOf(const Node* node, bool recursive, std::vector<EventListener*>& out) const;

    std::vector<EventListener*> _listeners;   // retained, in arrival order
    std::map<int, Touch*> _touches;           // touches in progress by id, retained
    std::uint64_t _arrivalCounter = 0;
    bool _enabled = true;
    bool _blocked = false;
};

}  // namespace engine
