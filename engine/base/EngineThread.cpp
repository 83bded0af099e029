#include "engine/base/EngineThread.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {
// An empty id while no director is bound. Read by every thread that touches a Ref, written by
// the director's thread alone.
std::atomic<std::thread::id> g_engineThread{std::thread::id()};
}  // namespace

void bindEngineThread() { g_engineThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }

void unbindEngineThread() { g_engineThread.store(std::thread::id(), std::memory_order_relaxed); }

bool onEngineThread() {
    const std::thread::id bound = g_engineThread.load(std::memory_order_relaxed);
    return bound == std::thread::id() || bound == std::this_thread::get_id();
}

}  // namespace engine
