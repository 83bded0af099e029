// EngineThread: the one thread that owns the engine's objects, and the check that keeps it so.
//
// DOES: remember the thread the director was made on (the engine's thread) and tell whether the
// caller runs on it. Reference counting, the autorelease pool, the node tree and the director
// check it (ENGINE_ASSERT_ENGINE_THREAD), so that work moved to a helper thread by mistake is
// reported where it happens, not found later as a rare crash. What helper threads may do with
// engine objects is only to make and free ones nobody else sees yet (a picture decoded ahead):
// the live count those touch is atomic.
// DOES NOT: lock, or move work between threads. Before a director exists, and after it is gone,
// every thread passes (tests make objects without one).
#pragma once

#include "engine/base/Log.h"

namespace engine {

/// Makes the calling thread the engine's thread; the director calls it when it is made.
void bindEngineThread();
/// Forgets the engine's thread; the director calls it when it goes.
void unbindEngineThread();
/// True on the engine's thread, or on any thread while none is bound.
bool onEngineThread();

}  // namespace engine

/// Reports "Assert failed: WHAT must run on the director's thread" when called on another
/// thread. One comparison of thread ids: cheap enough for every retain and release.
#define ENGINE_ASSERT_ENGINE_THREAD(what) \
    ENGINE_ASSERT(::engine::onEngineThread(), what " must run on the director's thread")
