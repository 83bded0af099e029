/*
 * Holds the frames and timing that Animate reads; init refuses a negative delay and passes the
 * loop count through setLoops, which turns 0 into 1.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Create.h"

namespace engine {

Animation* Animation::create(const Vector<Ref>& frames, float delayPerFrame, unsigned int loops) {
    return createAutoreleased<Animation>(&Animation::init, frames, delayPerFrame, loops);
}

Animation* Animation::create() { return create(Vector<Ref>(), 0.f, 1); }

bool Animation::init(const Vector<Ref>& frames, float delayPerFrame, unsigned int loops) {
    if (delayPerFrame < 0.f) return false;
    _frames = frames;
    _delayPerUnit = delayPerFrame;
    setLoops(loops);
    return true;
}

float Animation::getDuration() const {
    // 4 frames of 0.1 s played twice last 0.8 s; without frames the result is 0.
    return static_cast<float>(_frames.size()) * _delayPerUnit * static_cast<float>(_loops);
}

}  // namespace engine
