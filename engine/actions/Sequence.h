// Sequence: runs actions one after the other as one action.
//
// DOES: start each part when the one before ends, carrying over the rest of the frame's time,
// so that instant parts (call-backs) run in the same frame in which the part before them ends.
// DOES NOT: run parts side by side.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

/// The parts, in order, as one action whose duration is the sum of theirs.
class Sequence : public ActionInterval {
public:
    /// A new autoreleased sequence of the given parts (null parts are skipped), or null when
    /// there are none.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const Vector<FiniteTimeAction>& parts);
    bool initWithParts(const Vector<FiniteTimeAction>& parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    /// Every part, in order.
    const Vector<FiniteTimeAction>& getParts() const { return _parts; }
    /// The part running now and those after it: what the sequence has still to run (not
    /// retained; every part before it starts, none once it is done).
    std::vector<FiniteTimeAction*> getPartsToCome() const;

private:
    // Brings the parts to `now` seconds after the start (finish: the whole sequence is over).
    void advanceTo(double now, bool finish);

    Vector<FiniteTimeAction> _parts;
    std::vector<double> _startTimes;
    std::size_t _current = 0;      // index of the part running now
    bool _currentStarted = false;
};

}  // namespace engine
