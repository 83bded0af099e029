// Ref: intrusive reference counting for every engine object.
//
// Ref DOES: count references (retain/release), defer a release to the end of the frame
// (autorelease), and count live objects so that tests can check that nothing leaks.
// Ref DOES NOT: lock, collect cycles, or hold weak refs. Counting runs on the director's thread
// alone (retain, release and autorelease check it: EngineThread.h); a helper thread may only make
// and free objects nobody else sees, which keeps the live count (atomic) right.
#pragma once

#include <cstddef>

namespace engine {

/// Base class of every reference-counted engine object; starts with a count of 1.
class Ref {
public:
    /// Adds one reference; the caller owns it and must balance it with release().
    void retain();
    /// Drops one reference and deletes the object when none is left.
    void release();
    /// Hands one reference to the current autorelease pool, which releases it after the frame.
    /// Returns this, for chaining.
    Ref* autorelease();
    /// Current number of references.
    unsigned int getReferenceCount() const { return _referenceCount; }

    /// Number of Ref objects alive in the process right now (for leak checks in tests).
    static std::size_t liveCount();

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

private:
    unsigned int _referenceCount = 1;
};

/// Retains p when not null.
template <class T> inline void safeRetain(T* p) { if (p) p->retain(); }
/// Releases p when not null and sets it to null.
template <class T> inline void safeRelease(T*& p) { if (p) { p->release(); p = nullptr; } }

}  // namespace engine
