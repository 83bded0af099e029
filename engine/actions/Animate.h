// Animate: the action that plays an Animation on a node that is an AnimationFrameTarget, and
// finds the frame animations that a repeat or a sequence has still to play.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class AnimationFrameTarget;

/// Shows the frames of an animation one after the other on its target.
class Animate : public ActionInterval {
public:
    /// A new autoreleased player of animation (retained), or null.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return _animation; }
    /// The frame animations that action has still to play: action itself when it is one, else
    /// those inside it at any depth (everything a RepeatForever repeats, the parts to come of a
    /// Sequence). Not retained.
    static std::vector<Animate*> animationsIn(Action* action);

protected:
    ~Animate() override;

private:
    Animation* _animation = nullptr;
    AnimationFrameTarget* _frameTarget = nullptr;
    Ref* _originalFrame = nullptr;
    long _shownIndex = -1;
};

}  // namespace engine
