/*
 * Fits a design area to a frame in pixels and converts points between the two. The setters store
 * their input and end in update, which derives the scales and the viewport. The conversions and
 * the visible-area getters work from those results, so a change to the sizes or the policy must be
 * followed by update.
 */
#include "engine/scene/View.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

View* View::create(const Size& frameSizeInPixels) {
    auto* v = new View();
    v->_frameSize = frameSizeInPixels;
    v->_designSize = frameSizeInPixels;
    v->update();
    v->autorelease();
    return v;
}

void View::setFrameSize(const Size& pixels) {
    _frameSize = pixels;
    if (!_designSet) _designSize = pixels;  // until the game sets one, a point is a pixel
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    ENGINE_CHECK_RETURN(width > 0.f && height > 0.f, , "setDesignResolutionSize: the size must be positive");
    _designSize = Size(width, height);
    _designSet = true;
    _policy = policy;
    update();
}

void View::update() {
    if (_designSize.width <= 0.f || _designSize.height <= 0.f || _frameSize.width <= 0.f ||
        _frameSize.height <= 0.f) {
        // An empty frame or design area gets scale 1, so that the later divisions by the scale
        // stay defined.
        _scaleX = _scaleY = 1.f;
        _viewport = Rect(Vec2::ZERO, _frameSize);
        return;
    }
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    // For a 1920x1080 frame and a 960x640 design the ratios are 2 and 1.6875: NO_BORDER takes 2,
    // SHOW_ALL takes 1.6875.
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::EXACT_FIT: _scaleX = sx; _scaleY = sy; break;
    }
    float w = _designSize.width * _scaleX;
    float h = _designSize.height * _scaleY;
    // Centred: in that example NO_BORDER is 1280 high with its bottom at -100, SHOW_ALL is 1620
    // wide with its left edge at 150.
    _viewport = Rect((_frameSize.width - w) / 2.f, (_frameSize.height - h) / 2.f, w, h);
}

Size View::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _designSize;
    // The same NO_BORDER example shows 960x540 design points, which puts the visible origin at (0,
    // 50).
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
}

Vec2 View::getVisibleOrigin() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) / 2.f, (_designSize.height - visible.height) / 2.f);
}

Vec2 View::viewToDesign(const Vec2& viewPoint) const {
    // The viewport offset is measured from the bottom, so y is flipped first: view pixel (0, 0)
    // becomes design point (0, 590) in that example.
    float fromBottom = _frameSize.height - viewPoint.y;
    return Vec2((viewPoint.x - _viewport.origin.x) / _scaleX, (fromBottom - _viewport.origin.y) / _scaleY);
}

Vec2 View::designToView(const Vec2& designPoint) const {
    float x = designPoint.x * _scaleX + _viewport.origin.x;
    float fromBottom = designPoint.y * _scaleY + _viewport.origin.y;
    return Vec2(x, _frameSize.height - fromBottom);
}

}  // namespace engine
