// ScrollViewDelegate: what a ScrollView tells the object that follows it.
//
// DOES: receive every change of the content offset, synchronously, from the frame or the touch
// handler that made it (a delegate may start a new animated offset from there).
// DOES NOT: own the scroll view or get told of anything else.
#pragma once

namespace engine {

class ScrollView;

/// Told of every change of a scroll view's content offset; not owned by the view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (by a drag, the inertia, an animation or a direct set).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    /// The zoom changed; this scroll view never zooms, so it is never called (kept for
    /// delegates that implement both).
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

}  // namespace engine
