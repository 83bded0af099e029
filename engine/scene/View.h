// View: the screen's frame in pixels and how the design area maps onto it.
//
// DOES: keep the frame size in pixels and the design resolution with a policy; compute the
// scale, the viewport, the visible size and origin in design points; convert points between
// view pixels (origin top-left) and design points (origin bottom-left).
// DOES NOT: own a window or a GL context (the platform backend does).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// How the design area is fitted to the frame.
enum class ResolutionPolicy {
    /// Keep the aspect ratio and fill the whole frame, cropping what sticks out.
    NO_BORDER,
    /// Keep the aspect ratio and show the whole design area, with borders.
    SHOW_ALL,
    /// Stretch the design area to the frame.
    EXACT_FIT,
};

/// The view of the director.
class View : public Ref {
public:
    /// A new autoreleased view of a frame size in pixels; the design size starts equal to it.
    static View* create(const Size& frameSizeInPixels);
    /// Frame size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    /// The design resolution in design points and the policy that fits it to the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    /// Pixels per design point, in x and y.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// The design area's rectangle in frame pixels (origin bottom-left; may reach outside).
    Rect getViewport() const { return _viewport; }
    /// The part of the design area that the frame shows, in design points.
    Size getVisibleSize() const;
    /// Lower-left corner of the visible part, in design points.
    Vec2 getVisibleOrigin() const;
    /// View pixels (origin top-left) → design points (origin bottom-left).
    Vec2 viewToDesign(const Vec2& viewPoint) const;
    /// Design points → view pixels.
    Vec2 designToView(const Vec2& designPoint) const;

private:
    View() = default;
    void update();
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    Rect _viewport;
    bool _designSet = false;
};

}  // namespace engine
