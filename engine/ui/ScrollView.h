// ScrollView: a window of a given size onto a larger container node that the finger drags.
//
// DOES: place the container (its direct child) at the content offset; limit the offset to
// [view size − container size, 0] on each axis it scrolls (when the container is smaller than
// the view along an axis, the offset rests at 0 horizontally and with the container's top at the
// view's top vertically); follow a dragging finger along its direction (horizontal, vertical or
// both), beyond the limits too when bounceable; after release keep gliding with the last speed,
// slowing down, then spring back into the limits; set the offset at once or animate it linearly
// over a duration, reaching the target exactly at the frame where the duration has passed;
// tell its delegate of every offset change; clip what it draws to the view rectangle.
// Its touch handlers are public and work without its listener (setTouchEnabled(false) removes
// the listener), so that a widget can feed them by hand.
// DOES NOT: zoom, page, or let a drag interrupt an animation the program started (moves that
// come during one are ignored); the inertia and the spring-back are scheduled callbacks of the
// view, so unscheduleAllCallbacks() (or stopScrolling()) stops them.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

/// A scrolling window onto a container.
class ScrollView : public Layer {
public:
    /// The axes along which a scroll view moves its content.
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    /// A new autoreleased view of viewSize (design points) around container (a new empty layer
    /// when null), or null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    /// Two-phase initialisation; touch handling starts attached to dispatch, swallowing.
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    bool init() override;

    /// The size of the window, in design points; also the node's content size.
    void setViewSize(const Size& size);
    /// The same as setViewSize: the node's content size is always the window's.
    void setContentSize(const Size& size) override;
    const Size& getViewSize() const { return _viewSize; }
    /// Replaces the container (the old one is removed); offset back to (0, 0).
    void setContainer(Node* container);
    /// The container: the moving content; its content size is what is scrolled over.
    Node* getContainer() const { return _container; }
    /// Along which axes the finger moves the content; BOTH by default.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    /// The object told of offset changes (not owned; null for none).
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    /// Whether a drag may pull the content beyond its limits (it springs back on release).
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }

    /// Puts the container at offset (not limited) — at once, or animated over a short
    /// fixed time (0.15 s) when animated. Stops the inertia and any running animation.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Moves the container linearly to offset over seconds (at once when seconds ≤ 0).
    /// Stops the inertia and any running animation first.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    /// The container's position inside the window.
    Vec2 getContentOffset() const;
    /// The lowest offset on each axis: view size − container size (may be positive when the
    /// container is smaller than the view).
    Vec2 minContainerOffset() const;
    /// The highest offset on each axis: (0, 0).
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }
    /// The offset nearest to offset that lies inside the limits (see the header notes).
    Vec2 clampOffset(const Vec2& offset) const;
    /// Stops the inertia, the spring-back and any animation, leaving the offset where it is.
    void stopScrolling();
    /// True while an animation that the program started is moving the offset.
    bool isAnimating() const;
    /// True while a finger drags the content.
    bool isDragging() const { return _dragging; }
    /// True when worldPoint (design points) lies in the window.
    bool isWorldPointInView(const Vec2& worldPoint) const;
    /// True when worldPoint is inside the window of every scroll view enclosing node (so that
    /// a touch on a part scrolled out of sight reaches nothing).
    static bool isWorldPointVisibleThrough(const Node* node, const Vec2& worldPoint);

    /// Touch began: claims a touch inside the window and stops the inertia.
    bool onTouchBegan(Touch* touch, Event* event) override;
    /// Touch moved: drags the content along the direction.
    void onTouchMoved(Touch* touch, Event* event) override;
    /// Touch ended: glides on after a drag, or springs back into the limits.
    void onTouchEnded(Touch* touch, Event* event) override;
    /// Touch cancelled: springs back into the limits, no gliding.
    void onTouchCancelled(Touch* touch, Event* event) override;
    /// Leaving the running scene drops a drag in progress (as if cancelled), so that the next
    /// touch is taken when the view is back.
    void onExit() override;

    /// Draws the children clipped to the window when the renderer can clip.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

protected:
    ScrollView() = default;
    friend struct CreateAccess;

    /// Moves the container and tells the delegate; every offset change goes through here.
    void applyOffset(const Vec2& offset);

private:
    void startAnimation(const Vec2& target, float seconds, bool isSpringBack);
    void animationStep(float dt);
    void decelerationStep(float dt);
    void springBack();
    Vec2 limitToDirection(const Vec2& delta) const;

    Size _viewSize;
    Node* _container = nullptr;  // child of this view
    Direction _direction = Direction::BOTH;
    ScrollViewDelegate* _delegate = nullptr;
    bool _bounceable = true;

    RefPtr<Touch> _touch;      // the finger being followed
    Vec2 _touchPoint;          // its last location, in this node's space
    Vec2 _scrollDistance;      // the last move, the speed the inertia starts with
    bool _dragging = false;
    bool _touchMoved = false;

    bool _animating = false;   // a program-started animation runs
    Vec2 _animFrom, _animTo;
    double _animDuration = 0.0;
    double _animElapsed = 0.0;
};

}  // namespace engine
