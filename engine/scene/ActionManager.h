// ActionManager: runs the actions of every node, once per frame after the timers.
//
// DOES: keep actions per target in the order they were started (and list them), step them, drop
// the finished ones, pause and resume per target; stay consistent when an action's step starts or stops
// actions (its own included) or frees its target.
// DOES NOT: retain targets between frames (a node stops its actions when it is cleaned up or
// destroyed).
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

/// The director owns one; Node::runAction hands actions to it.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    /// Starts action (retained) on target; paused when the target is paused.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and drops action.
    void removeAction(Action* action);
    /// Stops and drops every action of target.
    void removeAllActionsFromTarget(Node* target);
    /// Stops and drops the first action of target with tag.
    void removeActionByTag(int tag, Node* target);
    /// The first running action of target with tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of actions of target not yet done.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// The actions of target not yet done, in the order they were started (not retained).
    std::vector<Action*> getActionsOfTarget(const Node* target) const;
    /// Holds every action of target (present and future) until resumeTarget.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Stops every action of every target.
    void removeAllActions();

    /// True while an action of a target that is not held still runs: the next frame may
    /// show it moving (a still screen has none).
    bool hasRunningActions() const;

    /// Steps every running action by dt seconds.
    void update(double dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool alive;
    };
    std::vector<Entry> _entries;
    std::unordered_set<const Node*> _pausedTargets;
    int _updating = 0;
    void purgeDead();
};

}  // namespace engine
