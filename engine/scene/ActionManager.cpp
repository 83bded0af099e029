/*
 * Keeps one flat list of entries, each pairing a retained action with its target and an alive
 * flag, and steps the live, unpaused ones in order. Removal has two stages: the entry is marked
 * dead and its action stopped at once, then purgeDead erases it and releases the action. While
 * update is running the second stage waits, so the indices it walks by stay valid even when a step
 * adds or removes actions. Queries therefore skip dead entries that are still in the list.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Entries are only marked dead here: stop() is not called on their actions. Zeroing _updating
    // keeps purgeDead from returning early.
    for (Entry& e : _entries) e.alive = false;
    _updating = 0;
    purgeDead();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_CHECK_RETURN(action && target, , "addAction: action and target must not be null");
    for (const Entry& e : _entries) {
        if (e.alive && e.action == action) {
            ENGINE_ASSERT(false, "addAction: the action is already running");
            return;
        }
    }
    // False does not lift a pause already set on the target; only resumeTarget does.
    if (paused) pauseTarget(target);
    action->retain();
    _entries.push_back({action, target, true});
    // Started last, when the entry is already listed and the action retained, so a start that
    // calls back into the manager finds it there.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : _entries) {
        if (e.alive && e.action == action) {
            e.alive = false;
            action->stop();
        }
    }
    purgeDead();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Walks by index and rereads the size, because stop() may append entries and move the vector's
    // storage.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].alive && _entries[i].target == target) {
            _entries[i].alive = false;
            _entries[i].action->stop();
        }
    }
    purgeDead();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            e.alive = false;
            e.action->stop();
            break;
        }
    }
    purgeDead();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    std::size_t n = 0;
    for (const Entry& e : _entries)
        if (e.alive && e.target == target) ++n;
    return n;
}

std::vector<Action*> ActionManager::getActionsOfTarget(const Node* target) const {
    std::vector<Action*> actions;
    for (const Entry& e : _entries)
        if (e.alive && e.target == target) actions.push_back(e.action);
    return actions;
}

void ActionManager::pauseTarget(Node* target) {
    _pausedTargets.insert(target);
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return _pausedTargets.count(target) != 0;
}

void ActionManager::removeAllActions() {
    for (Entry& e : _entries) {
        if (e.alive) {
            e.alive = false;
            e.action->stop();
        }
    }
    purgeDead();
}

void ActionManager::purgeDead() {
    if (_updating > 0) return;  // the running update purges when it is done
    // Released only after the erase, so a destructor that calls back in meets a consistent list.
    // With A, dead B and C, the list becomes A, C before B is released.
    std::vector<Action*> dead;
    auto it = std::remove_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        if (!e.alive) dead.push_back(e.action);
        return !e.alive;
    });
    _entries.erase(it, _entries.end());
    for (Action* a : dead) a->release();
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(_entries.begin(), _entries.end(), [this](const Entry& e) {
        return e.alive && !isTargetPaused(e.target) && !e.action->isDone();
    });
}

void ActionManager::update(double dt) {
    ++_updating;
    // Actions started by callbacks during this update are appended and wait for the next one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a step that adds an action may reallocate _entries and leave a reference
        // dangling.
        Entry e = _entries[i];
        if (!e.alive || isTargetPaused(e.target)) continue;
        e.action->retain();
        e.target->retain();  // a step may remove its target from the tree and free it
        e.action->step(static_cast<float>(dt));
        // Reads the flag from the list, not the copy: if the step removed its own action, stop()
        // has already run.
        if (_entries[i].alive && e.action->isDone()) {
            _entries[i].alive = false;
            e.action->stop();
        }
        e.target->release();
        e.action->release();
    }
    --_updating;
    purgeDead();
}

}  // namespace engine
