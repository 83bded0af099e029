// Geometry: points and vectors, sizes, rectangles and 2-D affine transforms, in design points.
//
// DOES: value types with the arithmetic that layout, hit tests and node transforms need.
// DOES NOT: 3-D, quaternions or matrices beyond the 2-D affine case.
#pragma once

namespace engine {

/// A point or a vector in design points (origin bottom-left, y up).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    /// Euclidean length.
    float length() const;
    /// Distance to another point.
    float distance(const Vec2& o) const { return (*this - o).length(); }
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
};
using Point = Vec2;

/// A width and height in design points (or pixels where said).
struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};

/// An axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    /// True when p lies inside or on the border.
    bool containsPoint(const Vec2& p) const;
    /// True when the two rectangles overlap (touching edges count).
    bool intersectsRect(const Rect& r) const;
    /// The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    static const Rect ZERO;
};

/// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;
    static const AffineTransform IDENTITY;
    /// Applies the transform to a point.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for vectors).
    Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The bounding box of a rectangle after the transform.
    Rect apply(const Rect& r) const;
    /// this applied after t: (this ∘ t)(p) = this(t(p)).
    AffineTransform concat(const AffineTransform& t) const;
    /// The inverse; identity when the transform is singular.
    AffineTransform inverse() const;
    /// A translation.
    static AffineTransform translation(float x, float y);
    /// A scale about the origin.
    static AffineTransform scale(float sx, float sy);
    /// A rotation about the origin, clockwise in degrees (as screens rotate nodes).
    static AffineTransform rotationDegreesClockwise(float degrees);
};

}  // namespace engine
