// Touch: one finger (or the mouse) on the screen, from touch-down to lift.
//
// DOES: carry the touch id and its current, previous and start locations, both in design points
// (origin bottom-left, the space the game lays itself out in) and in view coordinates (pixels of
// the window, origin top-left).
// DOES NOT: convert by itself: the event dispatcher fills it from the view.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// One touch; the same object is handed to every phase of that touch.
class Touch : public Ref {
public:
    /// A new autoreleased touch with the given id.
    static Touch* create(int id);
    /// The touch id (the mouse is 0).
    int getId() const { return _id; }
    /// Location now, in design points (origin bottom-left).
    Vec2 getLocation() const { return _point; }
    /// Location at the previous event of this touch, in design points.
    Vec2 getPreviousLocation() const { return _previousPoint; }
    /// Location where the touch began, in design points.
    Vec2 getStartLocation() const { return _startPoint; }
    /// getLocation() − getPreviousLocation().
    Vec2 getDelta() const { return _point - _previousPoint; }
    /// Location now, in view pixels (origin top-left).
    Vec2 getLocationInView() const { return _viewPoint; }
    Vec2 getPreviousLocationInView() const { return _previousViewPoint; }
    Vec2 getStartLocationInView() const { return _startViewPoint; }

    /// Sets the first location (start = previous = now).
    void setTouchInfo(const Vec2& designPoint, const Vec2& viewPoint);
    /// Moves on: the current location becomes the previous one.
    void moveTo(const Vec2& designPoint, const Vec2& viewPoint);

private:
    explicit Touch(int id) : _id(id) {}
    int _id;
    Vec2 _point, _previousPoint, _startPoint;
    Vec2 _viewPoint, _previousViewPoint, _startViewPoint;
};

}  // namespace engine
