/*
 * Plays an Animation by mapping progress to a frame index and handing that frame to the target.
 * startWithTarget finds the target's frame interface and, if asked, keeps the picture shown
 * before; update switches frames, and stop puts the kept picture back. A separate search walks
 * through nested repeats and sequences to find the players inside them.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    // Retained before the old one is released, so that passing the same animation again cannot
    // free it.
    animation->retain();
    safeRelease(_animation);
    _animation = animation;
    // The duration is copied here: frames, delay or loops changed on the animation later do not
    // alter the length of this action.
    return ActionInterval::initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    safeRelease(_originalFrame);
    safeRelease(_animation);
}

namespace {
// whole: every part counts, not only those to come (inside a repeat, all of them run again).
void collectAnimations(Action* action, bool whole, std::vector<Animate*>& out) {
    if (auto* animate = dynamic_cast<Animate*>(action)) {
        out.push_back(animate);
    } else if (auto* repeat = dynamic_cast<RepeatForever*>(action)) {
        collectAnimations(repeat->getInnerAction(), true, out);
    } else if (auto* sequence = dynamic_cast<Sequence*>(action)) {
        if (whole) {
            for (FiniteTimeAction* part : sequence->getParts()) collectAnimations(part, true, out);
        } else {
            for (FiniteTimeAction* part : sequence->getPartsToCome()) collectAnimations(part, false, out);
        }
    }
}
}  // namespace

std::vector<Animate*> Animate::animationsIn(Action* action) {
    std::vector<Animate*> animations;
    if (action) collectAnimations(action, false, animations);
    return animations;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _frameTarget = dynamic_cast<AnimationFrameTarget*>(target);
    ENGINE_ASSERT(_frameTarget != nullptr, "Animate: the target cannot show animation frames");
    // No real index equals -1, so the first update of each run shows its frame, even when a repeat
    // starts over.
    _shownIndex = -1;
    safeRelease(_originalFrame);
    if (_frameTarget && _animation->getRestoreOriginalFrame()) {
        _originalFrame = _frameTarget->currentAnimationFrame();
        safeRetain(_originalFrame);
    }
}

void Animate::stop() {
    // This has to come before ActionInterval::stop, which clears _target; a second stop then
    // leaves the picture alone.
    if (_frameTarget && _originalFrame && _target) _frameTarget->showAnimationFrame(_originalFrame);
    safeRelease(_originalFrame);
    _frameTarget = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!_frameTarget || !_target) return;
    const auto& frames = _animation->getFrames();
    if (frames.empty()) return;
    const long n = static_cast<long>(frames.size());
    // One unit is one frame in one loop: 3 frames played twice make 6 units, and t = 0.5 gives
    // unit 3, which is frame 0 of the second loop.
    const long units = n * static_cast<long>(_animation->getLoops());
    // Frame i shows from i × delay on; the small bias keeps float progress from showing a frame
    // one step late at its exact start.
    long unit = static_cast<long>(std::floor(static_cast<double>(t) * units + 1e-4));
    // At t = 1 those 6 units would give unit 6, wrapping round to frame 0; the clamp to 5 keeps
    // the last frame, 2.
    if (unit >= units) unit = units - 1;
    // A Sequence can pass a slightly negative t when a part starts within the time tolerance.
    if (unit < 0) unit = 0;
    long index = unit % n;
    if (index == _shownIndex) return;
    _shownIndex = index;
    _frameTarget->showAnimationFrame(frames.at(static_cast<std::size_t>(index)));
}

}  // namespace engine
