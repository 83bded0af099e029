// KDGridViewScrollCallback: what a grid view tells the screen that shows it about scrolling.
#pragma once

/// Listener of a KDGridView; not owned by the grid. Both calls receive the scroll view's
/// content offset (x, y) in design points.
class KDGridViewScrollCallback {
public:
    virtual ~KDGridViewScrollCallback();
    /// The content moved (every drag step, glide step and animation frame).
    virtual void gridViewDidScroll(float x, float y) = 0;
    /// The grid was laid out, or a settling or stepping animation has ended.
    virtual void gridViewDidStop(float x, float y) = 0;
};
