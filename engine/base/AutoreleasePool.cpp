/*
 * Holds releases back until a pool is cleared. Pools made with the public constructor stack up
 * process-wide, and the newest receives new objects.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

// Stays off the stack, so it serves only as the fallback when the stack is empty.
AutoreleasePool::AutoreleasePool(ProcessPoolTag) {}

AutoreleasePool::~AutoreleasePool() {
    // Draining comes before leaving the stack, so objects autoreleased by destructors can still
    // land here.
    clear();
    auto& stack = poolStack();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end()) stack.erase(it);
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (!stack.empty()) return *stack.back();
    // Never destroyed: objects may be autoreleased during static destruction.
    static AutoreleasePool* processPool = new AutoreleasePool(ProcessPoolTag{});
    return *processPool;
}

void AutoreleasePool::addObject(Ref* obj) { _objects.push_back(obj); }

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects (destructors); loop until nothing is pending.
    while (!_objects.empty()) {
        std::vector<Ref*> pending;
        // The swap lets release() append to _objects without invalidating the loop over pending.
        pending.swap(_objects);
        for (Ref* obj : pending) obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(_objects.begin(), _objects.end(), obj) != _objects.end();
}

}  // namespace engine
