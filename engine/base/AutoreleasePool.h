// AutoreleasePool: releases the objects handed to it at a safe point (the end of each frame).
//
// DOES: keep pending releases in arrival order, drain them when asked, nest pools.
// DOES NOT: run on more than one thread.
#pragma once

#include <vector>

namespace engine {

class Ref;

/// A stack of pools; the top one receives autorelease() calls.
class AutoreleasePool {
public:
    /// Pushes a new pool on the stack; it becomes the current one until destroyed.
    AutoreleasePool();
    /// Drains the pool and pops it.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    /// The pool that autorelease() uses now (a process-wide one when none was pushed).
    static AutoreleasePool& current();

    /// Adds one pending release of obj.
    void addObject(Ref* obj);
    /// Releases every pending object; objects autoreleased while draining are drained too.
    void clear();
    /// True when obj has a pending release in this pool.
    bool contains(const Ref* obj) const;
    /// Number of pending releases.
    std::size_t size() const { return _objects.size(); }

private:
    struct ProcessPoolTag {};
    explicit AutoreleasePool(ProcessPoolTag);

    std::vector<Ref*> _objects;
};

}  // namespace engine
