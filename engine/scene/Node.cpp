/*
 * Keeps a tree of nodes whose child lists stay sorted by z, then by arrival, and runs each node's
 * life in it. Adding a child to a running node enters it at once, and removing it runs the exit
 * hooks before the link is cut. Timers, actions and listeners live in services reached through the
 * director, with the node as their key; the running and paused flags together decide whether its
 * time goes on. Placement is turned into transforms on demand, and visit walks the tree with them
 * in drawing order. Walks that call hooks use retained copies of the child list, because a hook
 * may change it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Shared by all nodes. addChild and setLocalZOrder each take a new value, so a later stamp always
// means a later arrival.
std::uint64_t g_arrivalCounter = 0;

// A retained copy of a child list, so that callbacks may add or remove children (or free the
// parent's last reference to one) while the caller walks it.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const Vector<Node>& children) : _nodes(children.raw()) {
        for (Node* n : _nodes) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : _nodes) n->release();
    }
    // A copied snapshot would release references that it never took.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return _nodes; }

private:
    std::vector<Node*> _nodes;
};

// The child lists of the nodes being visited, one a depth, kept from frame to frame so that a
// steady frame allocates nothing (a deque: a deeper visit adding a level moves no list).
std::deque<std::vector<Node*>>& visitLists() {
    static std::deque<std::vector<Node*>> lists;
    return lists;
}
// Number of visits now on the call stack, and so the index of the list that the next visit uses;
// it is back at 0 when the outermost visit returns.
std::size_t g_visitDepth = 0;

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child that someone else retains outlives this node and must not keep a pointer to a freed
    // parent.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    safeRelease(_userObject);
    // A node may be freed without cleanup (e.g. never added); make sure no service keeps a
    // pointer to it. Never create the director here: it may be going away itself.
    if (Director* d = Director::peekInstance()) {
        if (d->getScheduler()) d->getScheduler()->forgetTarget(this);
        if (d->getActionManager()) {
            d->getActionManager()->removeAllActionsFromTarget(this);
            // Takes back a hold that updateTimePause may have set for this node.
            d->getActionManager()->resumeTarget(this);
        }
        if (d->getEventDispatcher()) d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

bool Node::init() { return true; }

Scheduler* Node::scheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::eventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- Placement ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    // With an anchor of (0.5, 0.5) and a content size of 200 by 100 this gives (100, 50).
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setVisible(bool visible) { _visible = visible; }
void Node::setColor(const Color3B& color) { _color = color; }
void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }

void Node::setUserObject(Ref* object) {
    if (object == _userObject) return;
    // Retained before the old one is released, because the old object may hold the last reference
    // to the new one.
    safeRetain(object);
    safeRelease(_userObject);
    _userObject = object;
}

// ---- Children ----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child keeps the z and tag it already has, such as a z set while it had no parent.
    if (child) addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->_tag);
}

// Links the child into the sorted list and, when this node is running, brings it to life at once.
// A child must be removed from its old parent first; it is not moved over.
void Node::addChild(Node* child, int localZOrder, int tag) {
    ENGINE_ASSERT_ENGINE_THREAD("Node::addChild");
    ENGINE_CHECK_RETURN(child != nullptr, , "addChild: the child is null");
    ENGINE_CHECK_RETURN(child->_parent == nullptr, , "addChild: the child already has a parent");
    ENGINE_CHECK_RETURN(child != this, , "addChild: a node cannot be its own child");
    // A loop in the parent chain would make getScene and the recursive walks run forever.
    for (const Node* p = _parent; p; p = p->_parent) {
        if (p == child) {
            ENGINE_ASSERT(false, "addChild: the child is an ancestor of this node");
            return;
        }
    }
    // The z must be set before insertChildSorted, which places the child by it.
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    child->_orderOfArrival = ++g_arrivalCounter;
    insertChildSorted(child);
    // Set before the hooks run, so that onEnter can already reach its parent and scene.
    child->_parent = this;
    if (_running) {
        child->onEnter();
        // The enter hook may have removed the child again, in which case the second hook is
        // skipped.
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChildSorted(Node* child) {
    // Arrival stamps only grow, so the newcomer goes after every sibling of equal z.
    const auto& raw = _children.raw();
    // With siblings of z -1, 0, 0 and 2, a newcomer of z 0 lands at index 3, just before the 2.
    // This needs a sorted list, so z may not change while a node is in it; setLocalZOrder takes
    // the node out first.
    auto it = std::upper_bound(raw.begin(), raw.end(), child->_localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(static_cast<std::size_t>(it - raw.begin()), child);
}

Node* Node::getChildByTag(int tag) const {
    // Direct children only; when several share the tag, the first in z order wins.
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child of this one is ignored.
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snapshot(_children);
    // The parent is checked again for each child, as the exit hook of an earlier one may have
    // removed or moved it.
    for (Node* child : snapshot.nodes())
        if (child->_parent == this) detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // Dropping the parent's reference may free this node, so nothing may touch it after the call.
    if (_parent) _parent->removeChild(this, cleanup);
}

// Takes a child out in a fixed order: exit hooks while it is still attached, so they can reach the
// scene, then the optional cleanup, then the unlinking. Without cleanup its timers, actions and
// listeners stay registered but idle, and they carry on if the child is added to a running node
// again.
void Node::detachChild(Node* child, bool cleanup) {
    ENGINE_ASSERT_ENGINE_THREAD("removing a child");
    child->retain();  // the child's exit hook may drop other references to it
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (child->_parent == this) {  // the exit hook may have removed it already
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        _children.eraseObject(child);
    }
    child->release();
}

// Moves the node behind all siblings of the same z, even when z does not change: for A, B and C
// all at 0, setting A to 0 gives B, C, A. No enter or exit hooks run.
void Node::setLocalZOrder(int z) {
    if (!_parent) {
        _localZOrder = z;
        return;
    }
    Node* parent = _parent;
    // Taking the node out of the list drops the parent's reference, which may be the last one.
    retain();
    parent->_children.eraseObject(this);
    _localZOrder = z;
    _orderOfArrival = ++g_arrivalCounter;
    parent->insertChildSorted(this);
    release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->_parent == this) child->setLocalZOrder(localZOrder);
}

// ---- Life in the running scene -----------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked. A child that a hook adds from now on enters inside
    // addChild, and the test for a running child keeps it from entering twice.
    _running = true;
    updateTimePause();
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.nodes())
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Second phase of entering. Children that are not running, for instance because they were
    // removed and added elsewhere, are left out.
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.nodes())
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    // First phase of leaving: the nodes still count as running, and onExit follows.
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.nodes())
        if (child->_parent == this && child->_running) child->onExitTransitionDidStart();
}

// Children leave before the node itself, so their hooks still see a running parent.
void Node::onExit() {
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.nodes())
        if (child->_parent == this && child->_running) child->onExit();
    // A child added by one of those hooks entered at once (this node still ran): exit it too.
    const auto& before = snapshot.nodes();
    // The first snapshot still holds its references, so a new child cannot have the address of an
    // old one and be skipped by mistake.
    ChildSnapshot after(_children);
    for (Node* child : after.nodes())
        if (child->_parent == this && child->_running &&
            std::find(before.begin(), before.end(), child) == before.end())
            child->onExit();
    // Cleared last; from here on a child added to this node no longer enters.
    _running = false;
    updateTimePause();
}

// Cuts the node and its whole subtree off from actions, timers and listeners. The tree itself
// stays linked, and the flags do not change.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher()->removeEventListenersForTarget(this);
    ChildSnapshot snapshot(_children);
    for (Node* child : snapshot.nodes())
        if (child->_parent == this) child->cleanup();
}

Scene* Node::getScene() const {
    // Climbs to the root. The result is null when that root is not a Scene, as in a subtree not
    // yet added to one; a scene returns itself.
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- Time --------------------------------------------------------------------------------------

void Node::updateTimePause() {
    // Timers and actions run only while the node is in the running scene and not paused.
    bool hold = _paused || !_running;
    // Both services are told the full state each time, so onEnter, onExit, pause and resume can
    // call this in any order. A node paused before it enters stays held, since one reason is
    // enough.
    Director* d = Director::getInstance();
    if (hold) {
        d->getScheduler()->pauseTarget(this);
        d->getActionManager()->pauseTarget(this);
    } else {
        d->getScheduler()->resumeTarget(this);
        d->getActionManager()->resumeTarget(this);
    }
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Brings the pause state up to date first, so that a timer set on a node that has not entered
    // yet waits until it does.
    updateTimePause();
    scheduler()->schedule(std::move(callback), this, interval, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    updateTimePause();
    scheduler()->schedule(std::move(callback), this, delay, key, 0);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, const_cast<Node*>(this)); }

void Node::scheduleUpdate() {
    // The fixed key ties this to unscheduleUpdate and belongs to the same space as callers' own
    // keys. The lambda holds a bare pointer to the node, which is why the destructor makes the
    // scheduler forget it.
    schedule([this](float dt) { update(dt); }, 0.f, "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }

void Node::update(float) {}

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

Action* Node::runAction(Action* action) {
    ENGINE_CHECK_RETURN(action != nullptr, nullptr, "runAction: the action is null");
    // An action given to a node that is paused or has not entered is added on hold, and
    // updateTimePause lets it go later.
    actionManager()->addAction(action, this, _paused || !_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    // A flag, not a count: two pauses are undone by one resume. Only this node's time and its own
    // listeners stop, as children are not visited.
    _paused = true;
    updateTimePause();
    eventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    // Time starts again only if the node is also running; otherwise it waits for onEnter.
    _paused = false;
    updateTimePause();
    eventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- Space conversions -------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Read from right to left: the anchor is moved to the origin, the node is scaled, rotated,
    // then put in place. At position (100, 50), with a size of 200 by 100 and a centred anchor,
    // the corner (0, 0) goes to (-100, -50) and ends at (0, 0). With the ignore flag the target
    // becomes (200, 100), so the corner lands on the position itself, while scale and rotation
    // still turn about the anchor.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    return AffineTransform::translation(at.x, at.y)
        .concat(AffineTransform::rotationDegreesClockwise(_rotation))
        .concat(AffineTransform::scale(_scaleX, _scaleY))
        .concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left, so a point passes through the nearest parent first and the
    // root last. Nothing is cached: every call climbs the whole chain.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the corner: with the anchor at (100, 50), the node point
    // (150, 70) becomes (50, 20).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor is added before the transform, so that the node's scale and rotation apply to the
    // offset as well.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // The upright box in the parent's space around this node's own content size; children that
    // stick out are not counted.
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

// ---- Drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!_visible) return;
    AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    // A retained copy of the children, as in ChildSnapshot (drawing may lay children out anew),
    // in this depth's reused list.
    std::deque<std::vector<Node*>>& lists = visitLists();
    // Visits go one level deeper at a time, so at most one list is ever missing.
    if (lists.size() <= g_visitDepth) lists.emplace_back();
    // The reference stays good while deeper visits append lists, because a deque does not move its
    // elements when it grows at the end.
    std::vector<Node*>& nodes = lists[g_visitDepth++];
    nodes.assign(_children.raw().begin(), _children.raw().end());
    for (Node* n : nodes) n->retain();
    std::size_t i = 0;
    // Negative children come first and so lie under this node's own drawing; the second loop goes
    // on from the same index. The parent test skips a child that was removed since the copy was
    // made.
    for (; i < nodes.size() && nodes[i]->_localZOrder < 0; ++i)
        if (nodes[i]->_parent == this) nodes[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < nodes.size(); ++i)
        if (nodes[i]->_parent == this) nodes[i]->visit(renderer, nodeToWorld);
    for (Node* n : nodes) n->release();
    // Empties the list but keeps its memory for the next visit at this depth. The depth goes down
    // only after that, so this list is not handed out while still in use.
    nodes.clear();
    --g_visitDepth;
}

void Node::draw(Renderer*, const AffineTransform&) {}

void Node::describeExtra(std::string&) const {}

}  // namespace engine
