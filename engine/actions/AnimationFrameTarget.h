// AnimationFrameTarget: what a node must offer for a frame animation to switch its picture.
#pragma once

namespace engine {

class Ref;

/// Implemented by nodes that can show one frame of an Animation (sprites).
class AnimationFrameTarget {
public:
    virtual ~AnimationFrameTarget() = default;
    /// Shows frame (one element of Animation::getFrames()).
    virtual void showAnimationFrame(Ref* frame) = 0;
    /// The frame shown now, so that an animation can put it back when it ends; null when the
    /// node cannot tell.
    virtual Ref* currentAnimationFrame() const { return nullptr; }
};

}  // namespace engine
