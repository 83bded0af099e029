// Animation: the frames of a frame animation and the time each one shows.
//
// DOES: hold the frames (opaque objects the target understands, e.g. sprite frames), the delay
// per frame, the number of loops and whether the first picture comes back at the end.
// DOES NOT: load pictures (the renderer's sprite frames do) or run itself (Animate does).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

/// A list of frames with a delay per frame.
class Animation : public Ref {
public:
    /// A new autoreleased animation (frames retained), or null for a negative delay.
    static Animation* create(const Vector<Ref>& frames, float delayPerFrame, unsigned int loops = 1);
    /// An empty animation to fill with addFrame.
    static Animation* create();
    bool init(const Vector<Ref>& frames, float delayPerFrame, unsigned int loops);
    /// Appends a frame (retained).
    void addFrame(Ref* frame) { _frames.pushBack(frame); }
    const Vector<Ref>& getFrames() const { return _frames; }
    /// Seconds each frame shows.
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// How many times the frames run through (at least 1).
    void setLoops(unsigned int loops) { _loops = loops == 0 ? 1 : loops; }
    unsigned int getLoops() const { return _loops; }
    /// When true, the picture shown before the animation comes back at its end.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    /// frames × delay × loops, in seconds.
    float getDuration() const;

private:
    Animation() = default;
    friend struct CreateAccess;
    Vector<Ref> _frames;
    float _delayPerUnit = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
