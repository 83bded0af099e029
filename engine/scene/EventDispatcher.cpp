/*
 * Every touch or key is turned into a walk over a freshly ordered, retained copy of the matching
 * listeners, and canHear is asked again just before each callback because an earlier callback may
 * have changed the answer. A touch lives in _touches from its began to its ended or cancelled; the
 * listeners that accept the began note it in their own _claimed list, and later phases go only to
 * those claimants. Registration sets the _registered, _node and _paused marks on the listener
 * itself, which is how a removal made in mid-dispatch is noticed by the loop that is still
 * running.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Listeners retained for the length of one dispatch, so that callbacks may remove any of them.
class ListenerSnapshot {
public:
    // Each pointer gets one reference here and loses it in the destructor, so a listener removed
    // in mid-walk can still be read and its _registered flag tested.
    explicit ListenerSnapshot(std::vector<EventListener*> listeners) : _l(std::move(listeners)) {
        for (EventListener* l : _l) l->retain();
    }
    ~ListenerSnapshot() {
        for (EventListener* l : _l) l->release();
    }
    // A copy would hold the same pointers without references of its own, and the two destructors
    // would release each listener twice.
    ListenerSnapshot(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
    const std::vector<EventListener*>& get() const { return _l; }

private:
    std::vector<EventListener*> _l;
};

// Numbers every node of the tree in drawing order: children with negative z, the node, then
// the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order,
                          std::size_t& next) {
    // Relies on the child list being sorted by z, since the first loop stops at the first child
    // that is not negative. A node with children of z -1, 0 and 2 gives them 0, 2 and 3 and takes
    // 1 itself. Visibility plays no part, and the order must match the one in Node::visit.
    const auto& children = node->getChildren().raw();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& kv : _touches) kv.second->release();
    _touches.clear();
    std::vector<EventListener*> old;
    // The list is emptied before the first release, so a listener whose destruction leads back
    // here finds nothing left to remove.
    old.swap(_listeners);
    for (EventListener* l : old) {
        l->_registered = false;
        l->_node = nullptr;
        l->release();
    }
}

// Shared tail of both registrations. The caller has already set the node or fixed priority and the
// paused flag; the stamp given here settles ties in orderedListeners.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->_registered = true;
    listener->_arrival = ++_arrivalCounter;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_CHECK_RETURN(listener && node, , "addEventListenerWithSceneGraphPriority: null listener or node");
    ENGINE_CHECK_RETURN(!listener->_registered, , "the listener is registered already");
    // The node is not retained. The pointer stays valid because Node's destructor and cleanup both
    // unregister the node's listeners.
    listener->_node = node;
    // Pausing a node marks only the listeners registered at that moment, so one added to a paused
    // node has to take over the state here.
    listener->_paused = node->isPaused();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    ENGINE_CHECK_RETURN(listener != nullptr, , "addEventListenerWithFixedPriority: null listener");
    ENGINE_CHECK_RETURN(!listener->_registered, , "the listener is registered already");
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    // Clears what an earlier registration on a paused node may have left; no node would ever
    // resume this listener.
    listener->_paused = false;
    addListener(listener);
}

// A null or unregistered listener is ignored, so removing twice does no harm. The marks are reset
// before the release, because that release may free the listener.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    listener->_registered = false;
    listener->_node = nullptr;
    // Claims go with the registration: a listener registered again in the middle of a touch does
    // not hear the rest of it.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    listener->release();  // a running dispatch holds its own reference
}

void EventDispatcher::collectListenersOf(const Node* node, bool recursive,
                                         std::vector<EventListener*>& out) const {
    for (EventListener* l : _listeners)
        if (l->_node == node) out.push_back(l);
    if (recursive)
        for (const Node* child : node->getChildren()) collectListenersOf(child, true, out);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Gathered first, since removeEventListener erases from the very list that collectListenersOf
    // walks.
    std::vector<EventListener*> found;
    collectListenersOf(node, recursive, found);
    for (EventListener* l : found) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // Works on a copy because each removal shortens _listeners.
    std::vector<EventListener*> all = _listeners;
    for (EventListener* l : all) removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<EventListener*> found;
    collectListenersOf(node, recursive, found);
    for (EventListener* l : found) l->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<EventListener*> found;
    collectListenersOf(node, recursive, found);
    for (EventListener* l : found) l->_paused = false;
}

// Tells whether a listener may be called at this moment. Fixed-priority listeners have no node and
// need only be registered, enabled and not paused.
bool EventDispatcher::canHear(const EventListener* l) const {
    if (!l->_registered || !l->_enabled || l->_paused) return false;
    if (!l->_node) return true;
    // Scene-graph listeners hear only while their node is part of the running scene.
    if (!l->_node->isRunning()) return false;
    Director* d = Director::peekInstance();
    return d && l->_node->getScene() == d->getRunningScene();
}

// Builds the order in which listeners of one type are asked: scene-graph listeners from the
// topmost node down, then fixed ones by rising value. With nodes numbered 1 and 3 and fixed
// priorities 10 and -5, the result is node 3, node 1, -5, 10. The order is worked out anew for
// each event, so changes of z or parent need no notice to the dispatcher.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> graph, fixed;
    for (EventListener* l : _listeners) {
        if (l->getType() != type) continue;
        (l->_node ? graph : fixed).push_back(l);
    }
    if (!graph.empty()) {
        std::unordered_map<const Node*, std::size_t> order;
        std::size_t next = 0;
        Director* d = Director::peekInstance();
        // Without a running scene the map stays empty, so every scene-graph listener is dropped
        // below and only fixed ones remain.
        if (d && d->getRunningScene()) numberInDrawingOrder(d->getRunningScene(), order, next);
        // Listeners of nodes outside the running scene cannot hear; leave them out.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](EventListener* l) { return order.find(l->_node) == order.end(); }),
                    graph.end());
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            // Both lookups find an entry, as listeners whose node has no number were erased just
            // above.
            std::size_t oa = order[a->_node], ob = order[b->_node];
            if (oa != ob) return oa > ob;  // drawn later = on top = asked first
            return a->_arrival < b->_arrival;
        });
    }
    std::stable_sort(fixed.begin(), fixed.end(), [](EventListener* a, EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_arrival < b->_arrival;
    });
    graph.insert(graph.end(), fixed.begin(), fixed.end());
    return graph;
}

void EventDispatcher::dispatchTouchInView(TouchPhase phase, int id, const Vec2& viewPoint) {
    Director* d = Director::getInstance();
    dispatchTouch(phase, id, d->getView()->viewToDesign(viewPoint), viewPoint);
}

void EventDispatcher::dispatchTouchInDesign(TouchPhase phase, int id, const Vec2& designPoint) {
    Director* d = Director::getInstance();
    dispatchTouch(phase, id, designPoint, d->getView()->designToView(designPoint));
}

// Carries one touch through its phases. A began creates the Touch and offers it to the listeners
// until one swallows it or stops the event; the other phases update the stored Touch and go to its
// claimants alone. Each path out has to balance the retain of the dispatcher made at the top.
void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& designPoint,
                                    const Vec2& viewPoint) {
    if (Director* d = Director::peekInstance()) d->requestFrames();  // a touch may change the screen
    retain();  // a callback may end the director and with it this dispatcher
    if (phase == TouchPhase::BEGAN) {
        auto old = _touches.find(id);
        if (old != _touches.end()) {
            // A second began for an id in progress: the first touch was lost; end it properly.
            dispatchTouch(TouchPhase::CANCELLED, id, old->second->getLocation(),
                          old->second->getLocationInView());
        }
        Touch* touch = Touch::create(id);
        touch->retain();
        touch->setTouchInfo(designPoint, viewPoint);
        _touches[id] = touch;
        // The touch is recorded even when input is off, but nobody can claim it then. If input
        // comes back before the finger lifts, its moves and end still reach no listener.
        if (_enabled && !_blocked) {
            // A callback may end this same id, which drops the map's reference; this one keeps the
            // Touch alive until the loop is over.
            touch->retain();
            ListenerSnapshot snapshot(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
            EventTouch event(phase, touch);
            for (EventListener* base : snapshot.get()) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                if (!canHear(l) || !l->onTouchBegan) continue;
                event.setCurrentTarget(l->_node);
                bool claimed = l->onTouchBegan(touch, &event);
                // A listener that removed itself in its callback has had its claims cleared
                // already and must not gain a new one.
                if (claimed && l->_registered) {
                    l->_claimed.push_back(touch);
                    // Only a claim swallows. A swallowing listener that returns false lets the
                    // touch go on to the next one, while a claim without swallowing lets several
                    // listeners share it.
                    if (l->_swallow) break;
                }
                if (event.isStopped()) break;
            }
            touch->release();
        }
        release();
        return;
    }

    auto found = _touches.find(id);
    if (found == _touches.end()) {
        release();
        return;  // a move or end without a began (e.g. it began before a scene change)
    }
    Touch* touch = found->second;
    touch->retain();
    // Done before any callback, so that handlers read the new position from the touch.
    touch->moveTo(designPoint, viewPoint);
    const bool last = phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED;
    if (last) {
        // The id is freed before the callbacks run, so a began for it from inside one starts a new
        // touch instead of cancelling this one.
        _touches.erase(found);
        touch->release();  // the map's reference; ours keeps it for the callbacks
    }
    ListenerSnapshot snapshot(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
    EventTouch event(phase, touch);
    for (EventListener* base : snapshot.get()) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!l->hasClaimed(touch)) continue;
        // The claim is dropped before the checks below, so a paused claimant also forgets an ended
        // touch. On a move the claim stays, and a listener resumed in time hears the later phases.
        if (last) l->_claimed.erase(std::find(l->_claimed.begin(), l->_claimed.end(), touch));
        if (!_enabled || _blocked || !canHear(l)) continue;
        event.setCurrentTarget(l->_node);
        const std::function<void(Touch*, Event*)>* fn =
            phase == TouchPhase::MOVED ? &l->onTouchMoved
            : phase == TouchPhase::ENDED ? &l->onTouchEnded : &l->onTouchCancelled;
        // A claimant without a handler for this phase is passed over, yet its swallow flag still
        // ends the walk below.
        if (*fn) {
            std::function<void(Touch*, Event*)> call = *fn;  // the callback may reassign it
            call(touch, &event);
        }
        if (l->_swallow || event.isStopped()) break;
    }
    if (last) {
        // Listeners not reached (after a swallowing one) forget the touch as well.
        for (EventListener* base : snapshot.get()) {
            if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            auto it = std::find(l->_claimed.begin(), l->_claimed.end(), touch);
            if (it != l->_claimed.end()) l->_claimed.erase(it);
        }
    }
    touch->release();
    release();
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because each cancel erases its entry from _touches. Each id is looked up
    // again, as a callback may have ended other touches meanwhile.
    std::vector<int> ids;
    for (auto& kv : _touches) ids.push_back(kv.first);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it == _touches.end()) continue;
        Vec2 p = it->second->getLocation();
        Vec2 v = it->second->getLocationInView();
        dispatchTouch(TouchPhase::CANCELLED, id, p, v);
    }
}

void EventDispatcher::cancelTouchesBeneath(const Node* node) {
    if (!node || _touches.empty()) return;
    const Scene* scene = node->getScene();
    // Without a scene at the root there is no drawing order to compare with.
    if (!scene) return;
    std::unordered_map<const Node*, std::size_t> order;
    std::size_t next = 0;
    numberInDrawingOrder(scene, order, next);
    // Being drawn earlier is not enough to count as beneath, since node's own children of negative
    // z are drawn before it too. Take a scene holding A (z 0) and node (z 1) with a child of z -1:
    // the numbers are scene 0, A 1, child 2, node 3. A and the scene lose their touches, while the
    // child is spared for being in the subtree.
    std::unordered_map<const Node*, std::size_t> subtree;
    std::size_t unused = 0;
    numberInDrawingOrder(node, subtree, unused);
    // The entry exists, because scene is the root reached by walking up from node.
    const std::size_t nodeAt = order[node];
    auto isBeneath = [&](const Node* n) {
        auto it = order.find(n);
        return it != order.end() && it->second < nodeAt && subtree.find(n) == subtree.end();
    };

    retain();  // a cancel callback may end the director and with it this dispatcher
    // Held in a list of their own, as callbacks may change _touches. The touches are not ended
    // here: they stay in the map, and claimants that keep them go on hearing moves and the end.
    std::vector<Touch*> touches;
    for (auto& kv : _touches) {
        kv.second->retain();
        touches.push_back(kv.second);
    }
    ListenerSnapshot snapshot(orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
    for (Touch* touch : touches) {
        EventTouch event(TouchPhase::CANCELLED, touch);
        for (EventListener* base : snapshot.get()) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // The node is null for fixed-priority listeners and also for those that an earlier
            // callback removed.
            if (!l->_node || !isBeneath(l->_node) || !l->hasClaimed(touch)) continue;
            // Forgotten before the callback, so a dispatch started from inside it no longer counts
            // this listener as a claimant.
            l->_claimed.erase(std::find(l->_claimed.begin(), l->_claimed.end(), touch));
            // A deaf listener (its node paused) forgets the touch all the same.
            if (!canHear(l) || !l->onTouchCancelled) continue;
            event.setCurrentTarget(l->_node);
            std::function<void(Touch*, Event*)> call = l->onTouchCancelled;
            call(touch, &event);
        }
        touch->release();
    }
    release();
}

// Keys are not claimed or tracked: press and release are separate events, each offered to every
// keyboard listener that can hear until one stops it. Frames are requested even when the key is
// then dropped.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (Director* d = Director::peekInstance()) d->requestFrames();
    if (!_enabled || _blocked) return;
    retain();
    ListenerSnapshot snapshot(orderedListeners(EventListener::Type::KEYBOARD));
    EventKeyboard event(code, pressed);
    for (EventListener* base : snapshot.get()) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!canHear(l)) continue;
        event.setCurrentTarget(l->_node);
        // A copy, so that the handler may reassign or clear the listener's function while it runs.
        std::function<void(KeyCode, Event*)> call = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (call) call(code, &event);
        if (event.isStopped()) break;
    }
    release();
}

}  // namespace engine

