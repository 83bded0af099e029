// EventListener: the part of a listener that the dispatcher manages (registration, priority,
// the node it belongs to, enabled and paused state).
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Base of touch and keyboard listeners; the dispatcher retains registered listeners.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return _type; }
    /// A disabled listener hears nothing (stays registered).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Paused with its node (Node::pause, EventDispatcher::pauseEventListenersForTarget).
    bool isPaused() const { return _paused; }
    /// True while the dispatcher holds it.
    bool isRegistered() const { return _registered; }
    /// The node whose drawing order gives the priority; null for fixed priority.
    Node* getSceneGraphNode() const { return _node; }
    /// The fixed priority (meaningful when there is no node); lower is asked first.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    std::uint64_t _arrival = 0;
};

}  // namespace engine
