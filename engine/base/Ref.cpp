#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Atomic: a helper thread may make and free objects of its own (a picture it decodes), while
// the engine's thread makes and frees the rest.
std::atomic<std::size_t> g_liveRefs{0};
}

Ref::Ref() { g_liveRefs.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { g_liveRefs.fetch_sub(1, std::memory_order_relaxed); }

void Ref::retain() {
    ENGINE_ASSERT_ENGINE_THREAD("retain()");
    ENGINE_ASSERT(_referenceCount > 0, "retain() on an object that is already freed");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT_ENGINE_THREAD("release()");
    ENGINE_CHECK_RETURN(_referenceCount > 0, , "release() on an object that is already freed");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    ENGINE_ASSERT_ENGINE_THREAD("autorelease()");
    AutoreleasePool::current().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return g_liveRefs.load(std::memory_order_relaxed); }

}  // namespace engine
