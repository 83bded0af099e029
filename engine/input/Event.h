// Event: what the event dispatcher hands to listeners along with a touch or a key.
#pragma once

namespace engine {

class Node;

/// Base of input events.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    /// Stops the event from reaching the listeners after the current one.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
