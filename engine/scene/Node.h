// Node: the element of the scene graph that every visible thing of the game derives from.
//
// DOES: hold placement (position, anchor, size, scale, rotation), visibility, tag, local z-order,
// colour and opacity, a user object and the ordered children; run the enter/exit hooks when a
// node joins or leaves the running scene; own its timers, actions and input listeners through
// the director's scheduler, action manager and event dispatcher (pause, resume, cleanup);
// convert points between node and world space; give its bounding boxes; offer the drawing hooks
// that the renderer fills in.
// DOES NOT: draw anything itself (draw() is empty here), cascade colour or opacity to children,
// or run on more than one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class Renderer;
class Scene;
class Action;
class Scheduler;
class ActionManager;
class EventDispatcher;

/// Tag of a node that has none.
constexpr int NODE_NO_TAG = -1;

/// A node of the scene graph. Children are held (retained) by their parent.
class Node : public Ref {
public:
    /// A new autoreleased empty node, or null.
    static Node* create();
    /// Two-phase initialisation; subclasses call the base first. Returns false on failure.
    virtual bool init();

    // ---- Placement -------------------------------------------------------------------------
    /// Position in the parent's space, in design points.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    /// Anchor point as a fraction of the content size; (0, 0) is the lower-left corner.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// The anchor point in the node's own points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    /// Size of the node's content in its own points (unscaled).
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    /// When true, the node's lower-left corner (not its anchor) sits at its position; scaling
    /// and rotation still happen about the anchor. Layers and scenes start with it on.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    /// Uniform scale about the anchor point.
    virtual void setScale(float scale);
    /// The x scale (meant for uniformly scaled nodes).
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Rotation about the anchor point, clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // ---- Appearance ------------------------------------------------------------------------
    /// A hidden node draws neither itself nor its children and is left out of hit tests that
    /// check visibility; its timers, actions and listeners go on.
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    /// Tint colour of the node (not cascaded to children).
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    /// Opacity 0..255 of the node (not cascaded to children).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }

    // ---- Identity --------------------------------------------------------------------------
    /// A number the game uses to find the node again; NODE_NO_TAG (−1) when none.
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    /// A free-form name.
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    /// An object the node keeps alive for the game (retained; null drops it).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }
    /// Plain data the game hangs on the node; not owned.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // ---- Children --------------------------------------------------------------------------
    /// Adds child (retained) with its current z-order and tag. A child that already has a
    /// parent is refused with an assertion message.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// The children in drawing order: z-order ascending, arrival order breaking ties.
    const Vector<Node>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    /// The first child (in drawing order) carrying tag, or null.
    Node* getChildByTag(int tag) const;
    /// The first child with that name, or null.
    Node* getChildByName(const std::string& name) const;
    /// The parent, or null.
    Node* getParent() const { return _parent; }
    /// Removes child; with cleanup its actions, timers and listeners (and its subtree's) end.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child carrying tag.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes every child.
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes this node from its parent (with cleanup).
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    /// Z-order among siblings; changing it places the node after the siblings of equal z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    /// Moves child to a new z-order (same as child->setLocalZOrder).
    void reorderChild(Node* child, int localZOrder);

    // ---- Life in the running scene ---------------------------------------------------------
    /// Called when the node joins the running scene: marks it running, then enters the
    /// children (in drawing order). Overrides call the base first.
    virtual void onEnter();
    /// Called when a transition that brought this node in has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition that takes this node out begins.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene: exits the children (in drawing order),
    /// then marks it not running. Overrides usually do their part, then call the base.
    virtual void onExit();
    /// True between onEnter and onExit.
    bool isRunning() const { return _running; }
    /// Stops this node's actions, timers and listeners, and its children's.
    virtual void cleanup();
    /// The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // ---- Time: timers and actions ----------------------------------------------------------
    /// Runs callback every interval seconds (0: every frame) until unscheduled; the first call
    /// comes one interval after scheduling. Scheduling the same key again replaces its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Runs callback every frame under key.
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Runs callback once, delay seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    /// Schedules a member function of this node (a subclass T) every interval seconds.
    template <class T>
    void schedule(void (T::*method)(float), float interval) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, memberKey(method));
    }
    /// Schedules a member function once after delay seconds.
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay, memberKey(method));
    }
    /// Stops a member function scheduled with schedule(method, interval).
    template <class T>
    void unschedule(void (T::*method)(float)) { unschedule(memberKey(method)); }
    /// True when the member function is scheduled on this node.
    template <class T>
    bool isScheduled(void (T::*method)(float)) const { return isScheduled(memberKey(method)); }
    /// Stops the timer under key (safe from inside that timer's own callback).
    void unschedule(const std::string& key);
    /// True when a timer under key is scheduled on this node.
    bool isScheduled(const std::string& key) const;
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Per-frame hook for scheduleUpdate(); does nothing here.
    virtual void update(float dt);
    /// Stops every timer of this node.
    void unscheduleAllCallbacks();
    /// Starts action on this node (the action manager retains it). Returns action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    /// Pauses this node's timers, actions and input listeners (not its children's).
    virtual void pause();
    /// Resumes what pause() stopped.
    virtual void resume();
    /// True after pause() until resume().
    bool isPaused() const { return _paused; }

    // ---- Space conversions and boxes -------------------------------------------------------
    /// The transform from this node's space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    /// The transform from this node's space to world space (the root's parent space).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// World point → node space (origin at the lower-left corner of the content).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// Node-space point → world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// World point → node space measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// Node-space point measured from the anchor → world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space, after scale, rotation and anchor.
    Rect getBoundingBox() const;
    /// The content rectangle in world space (design points).
    Rect getWorldBoundingBox() const;

    // ---- Drawing hooks (filled in by the renderer) -----------------------------------------
    /// Draws this node and its children in drawing order: children with negative z, then the
    /// node, then the rest. Hidden nodes draw nothing. The child list may change meanwhile.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    /// Draws the node itself with the given node-to-world transform; nothing here.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

    // ---- Diagnostics -----------------------------------------------------------------------
    /// Appends extra fields of the tree dump (" image=PATH", " text=\"…\""); nothing here.
    virtual void describeExtra(std::string& out) const;

    /// The arrival stamp that breaks z-order ties (for tests and the dispatcher).
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    /// Plain defaults; use create() or a subclass's create (two-phase creation).
    Node();
    ~Node() override;

protected:
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    EventDispatcher* eventDispatcher() const;

private:
    template <class M>
    static std::string memberKey(M method) {
        // The bytes of the member pointer identify the method across calls.
        static const char hex[] = "0123456789abcdef";
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&method);
        std::string key = "member:";
        for (std::size_t i = 0; i < sizeof(method); ++i) {
            key += hex[p[i] >> 4];
            key += hex[p[i] & 15];
        }
        return key;
    }
    void insertChildSorted(Node* child);
    void detachChild(Node* child, bool cleanup);
    void updateTimePause();

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    Color3B _color = Color3B::WHITE;
    uint8_t _opacity = 255;
    int _tag = NODE_NO_TAG;
    std::string _name;
    Ref* _userObject = nullptr;
    void* _userData = nullptr;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    Node* _parent = nullptr;
    Vector<Node> _children;
    bool _running = false;
    bool _paused = false;
};

}  // namespace engine
