/*
 * Keeps the count inside each object and deletes the object when its last reference is dropped.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
std::size_t g_liveRefs = 0;
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

void Ref::retain() {
    ENGINE_ASSERT(_referenceCount > 0, "retain() on an object that is already freed");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_CHECK_RETURN(_referenceCount > 0, , "release() on an object that is already freed");
    // The object may be gone after this, so no member may be touched below it.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged until the pool drains.
    AutoreleasePool::current().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return g_liveRefs; }

}  // namespace engine
