// Sizzle: puffs that rise off something cooking, so the child sees at once that the fire is
// doing its work (steam off the hot dog in the flames) or why a hot dog went (smoke off a burnt
// one).
//
// DOES: while on, let a puff of its picture rise from its own place every kPuffSeconds, the
// first at once; each puff grows, drifts up and fades out over kRiseSeconds, then goes. Turned
// off, it starts no more puffs and lets the risen ones finish.
// DOES NOT: know about the grill (the screen turns it on and off) or play sound.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class Sizzle : public engine::Node {
public:
    /// Seconds between two puffs while on.
    static constexpr float kPuffSeconds = 0.25f;
    /// Seconds a puff takes to rise and fade out.
    static constexpr float kRiseSeconds = 0.9f;
    /// How far a puff rises, in the node's own points.
    static constexpr float kRise = 60.f;

    /// A new autoreleased sizzle of the picture at path (off), or null when that picture is
    /// missing (logged; the grill goes on without it).
    static Sizzle* create(const std::string& picture);

    /// Starts (at once, with a first puff) or stops the puffs; the same state again changes nothing.
    void setOn(bool on);
    bool isOn() const { return _on; }

    void update(float dt) override;

private:
    bool initWithPicture(const std::string& picture);
    void startPuff();

    std::string _picture;
    bool _on = false;
    float _sinceLastPuff = 0.f;
    int _puffs = 0;  // puffs started, to vary where the next one rises
};
