// NotificationCenter: named broadcasts from one part of the game to any number of listeners.
//
// DOES: keep observers by (target, name); call every observer of a name when it is posted, in
// the order they were added; stay safe when an observer adds or removes observers (itself
// included) during a post.
// DOES NOT: retain targets or objects, queue posts for later, or deliver across threads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// Delivers posted notifications to the observers registered for their name (main thread).
class NotificationCenter {
public:
    /// Called with the object given to postNotification (may be null; not retained).
    using Callback = std::function<void(Ref* object)>;

    /// The shared centre, made on first use.
    static NotificationCenter* getInstance();
    /// Deletes the shared centre and all its observers.
    static void destroyInstance();

    /// Registers callback for name on behalf of target (an identity only, never retained or
    /// dereferenced). A second registration of the same target and name is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback);
    /// Removes target's observer of name; one that is removed during a post is not called.
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of target (call it from the target's destructor or exit hook).
    void removeAllObservers(const void* target);
    /// Calls every observer of name with object, in the order they were added. Observers
    /// added during the post are first called by the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);
    /// True when target observes name.
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void markRemoved(const std::vector<std::shared_ptr<Observer>>::iterator& it);

    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace engine
