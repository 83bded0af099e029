// Action: something that changes a node over time (or at once), run by the ActionManager.
//
// DOES: define the life of an action (start with a target, step by dt, update by progress
// 0..1, stop), which is all that nodes and the action manager need to know of one. It lives with
// the scene so that nodes can run actions without depending on them; the two families (actions
// with a duration, ActionInterval, and actions that happen at once, ActionInstant) and every
// concrete action are in engine/actions/, above the scene.
// DOES NOT: own its target; actions are not shared between targets while running.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Tag of an action that has none.
constexpr int ACTION_NO_TAG = -1;

/// Base of every action.
class Action : public Ref {
public:
    /// Binds the action to target and resets its progress; called by the action manager.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after it is done; the target is forgotten.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t (0..1 for actions with a duration).
    virtual void update(float t) = 0;
    /// True once the action has nothing more to do.
    virtual bool isDone() const = 0;
    /// The node the action runs on while running, else null.
    Node* getTarget() const { return _target; }
    /// The node the action was last started on.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = ACTION_NO_TAG;
};

}  // namespace engine
