#include "engine/storage/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
NotificationCenter*& sharedInstance() {
    static NotificationCenter* instance = nullptr;
    return instance;
}
}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    NotificationCenter*& instance = sharedInstance();
    if (!instance) instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::destroyInstance() {
    NotificationCenter*& instance = sharedInstance();
    // A post in progress must not call observers of a centre that is gone.
    if (instance) {
        for (auto& o : instance->_observers) o->removed = true;
    }
    delete instance;
    instance = nullptr;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    if (hasObserver(target, name)) return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    _observers.push_back(std::move(observer));
}

void NotificationCenter::markRemoved(const std::vector<std::shared_ptr<Observer>>::iterator& it) {
    // A post in progress holds its own reference and checks the flag before each call.
    (*it)->removed = true;
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(_observers.begin(), _observers.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == _observers.end()) return;
    markRemoved(it);
    _observers.erase(it);
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto it = _observers.begin(); it != _observers.end();) {
        if ((*it)->target == target) {
            markRemoved(it);
            it = _observers.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Snapshot first: callbacks may change _observers (or destroy the centre) while we go.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& o : _observers) {
        if (o->name == name) receivers.push_back(o);
    }
    for (const auto& o : receivers) {
        if (o->removed) continue;
        // Copy: the observer may remove itself, which must not destroy the running function.
        Callback callback = o->callback;
        if (callback) callback(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

}  // namespace engine
