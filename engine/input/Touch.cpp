/*
 * Keeps a touch's locations in step in both coordinate spaces: the first placing sets start,
 * previous and current alike, so the delta begins at zero, and each move leaves the start alone.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id) {
    auto* t = new Touch(id);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(const Vec2& designPoint, const Vec2& viewPoint) {
    _point = _previousPoint = _startPoint = designPoint;
    _viewPoint = _previousViewPoint = _startViewPoint = viewPoint;
}

void Touch::moveTo(const Vec2& designPoint, const Vec2& viewPoint) {
    _previousPoint = _point;
    _previousViewPoint = _viewPoint;
    _point = designPoint;
    _viewPoint = viewPoint;
}

}  // namespace engine
