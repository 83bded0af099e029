#include "engine/ui/ScrollView.h"

#include <cmath>
#include "engine/base/Create.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Timer keys of the view's own motion; unscheduleAllCallbacks() stops both.
const char* const kInertiaKey = "ScrollView.inertia";
const char* const kAnimationKey = "ScrollView.animation";
// How long the content takes to spring back into its limits, and setContentOffset's animation.
constexpr float kSpringBackSeconds = 0.15f;
// The glide loses this share of its speed per 1/60 s and stops below kStopSpeed points a frame.
constexpr float kDecelerationPerFrame = 0.95f;
constexpr float kStopSpeed = 0.5f;
// Slack when the animation's elapsed time is compared with its duration (a float dt summed
// over frames may fall a hair short of an exact multiple).
constexpr double kTimeSlack = 1e-4;
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setPosition(Vec2::ZERO);
    setViewSize(viewSize);
    if (!container) {
        container = Layer::create();
        if (!container) return false;
        container->setContentSize(viewSize);
    }
    setContainer(container);
    setTouchEnabled(true, true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    Layer::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) { setViewSize(size); }

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    stopScrolling();
    if (_container) removeChild(_container, true);
    _container = container;
    // The offset is the position of the container's lower-left corner inside the window.
    _container->setIgnoreAnchorPointForPosition(true);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2::ZERO;
}

Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return Vec2::ZERO;
    const Size& content = _container->getContentSize();
    return Vec2(_viewSize.width - content.width * _container->getScaleX(),
                _viewSize.height - content.height * _container->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    Vec2 out = offset;
    // A container narrower than the view rests at its left end; one lower than the view rests
    // with its top at the view's top, the way a list is read.
    out.x = lo.x > 0.f ? 0.f : std::fmin(std::fmax(out.x, lo.x), 0.f);
    out.y = lo.y > 0.f ? lo.y : std::fmin(std::fmax(out.y, lo.y), 0.f);
    return out;
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!_container) return;
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

bool ScrollView::isAnimating() const {
    // unscheduleAllCallbacks() may have stopped the animation behind the flag's back.
    return _animating && isScheduled(kAnimationKey);
}

void ScrollView::stopScrolling() {
    unschedule(kInertiaKey);
    unschedule(kAnimationKey);
    _animating = false;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kSpringBackSeconds);
        return;
    }
    stopScrolling();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopScrolling();
    if (seconds <= 0.f) {
        applyOffset(offset);
        return;
    }
    startAnimation(offset, seconds, false);
}

void ScrollView::startAnimation(const Vec2& target, float seconds, bool isSpringBack) {
    unschedule(kAnimationKey);
    _animating = !isSpringBack;
    _animFrom = getContentOffset();
    _animTo = target;
    _animDuration = seconds;
    _animElapsed = 0.0;
    schedule([this](float dt) { animationStep(dt); }, 0.f, kAnimationKey);
}

void ScrollView::animationStep(float dt) {
    _animElapsed += dt;
    const bool done = _animElapsed + kTimeSlack >= _animDuration;
    const float t = done ? 1.f : static_cast<float>(_animElapsed / _animDuration);
    if (done) {
        unschedule(kAnimationKey);
        _animating = false;
    }
    applyOffset(done ? _animTo : _animFrom + (_animTo - _animFrom) * t);
}

Vec2 ScrollView::limitToDirection(const Vec2& delta) const {
    switch (_direction) {
        case Direction::HORIZONTAL: return Vec2(delta.x, 0.f);
        case Direction::VERTICAL: return Vec2(0.f, delta.y);
        case Direction::BOTH: return delta;
        case Direction::NONE: break;
    }
    return Vec2::ZERO;
}

bool ScrollView::isWorldPointInView(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, _viewSize.width, _viewSize.height).containsPoint(local);
}

bool ScrollView::isWorldPointVisibleThrough(const Node* node, const Vec2& worldPoint) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(n)) {
            if (!view->isWorldPointInView(worldPoint)) return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touch || _touch || !_container) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const Vec2 world = touch->getLocation();
    if (!isWorldPointInView(world) || !isWorldPointVisibleThrough(this, world)) return false;
    // A finger on gliding content stops it; an animation the program asked for goes on.
    unschedule(kInertiaKey);
    if (!isAnimating()) unschedule(kAnimationKey);
    _touch = touch;
    _touchPoint = convertToNodeSpace(world);
    _scrollDistance = Vec2::ZERO;
    _dragging = true;
    _touchMoved = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touch || _touch != touch || !_dragging) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Vec2 delta = limitToDirection(point - _touchPoint);
    _touchPoint = point;
    if (isAnimating()) return;
    _touchMoved = true;
    _scrollDistance = delta;
    Vec2 offset = getContentOffset() + delta;
    if (!_bounceable) offset = clampOffset(offset);
    applyOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!touch || _touch != touch) return;
    _touch.reset();
    _dragging = false;
    if (isAnimating()) return;
    if (_touchMoved && (_scrollDistance.x != 0.f || _scrollDistance.y != 0.f)) {
        schedule([this](float dt) { decelerationStep(dt); }, 0.f, kInertiaKey);
    } else {
        springBack();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!touch || _touch != touch) return;
    _touch.reset();
    _dragging = false;
    if (!isAnimating()) springBack();
}

void ScrollView::onExit() {
    // The dispatcher tells a node outside the running scene nothing, not even the end of the
    // finger it follows.
    if (_touch) {
        _touch.reset();
        _dragging = false;
        if (!isAnimating()) springBack();
    }
    Layer::onExit();
}

void ScrollView::decelerationStep(float dt) {
    const float frames = dt * 60.f;
    const Vec2 offset = getContentOffset() + _scrollDistance * frames;
    _scrollDistance = _scrollDistance * std::pow(kDecelerationPerFrame, frames);
    const Vec2 limited = clampOffset(offset);
    const bool outside = limited != offset;
    const bool slow = std::fabs(_scrollDistance.x) < kStopSpeed && std::fabs(_scrollDistance.y) < kStopSpeed;
    applyOffset(_bounceable ? offset : limited);
    if (outside || slow) {
        unschedule(kInertiaKey);
        springBack();
    }
}

void ScrollView::springBack() {
    const Vec2 offset = getContentOffset();
    const Vec2 target = clampOffset(offset);
    if (target == offset) return;
    startAnimation(target, kSpringBackSeconds, true);
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!renderer || !isVisible()) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // The window in world space: the bounding box of the view rectangle after this node's
    // transform (exact unless the view is rotated).
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    renderer->pushClipRect(toWorld.apply(Rect(0.f, 0.f, _viewSize.width, _viewSize.height)));
    Layer::visit(renderer, parentToWorld);
    renderer->popClipRect();
}

}  // namespace engine
