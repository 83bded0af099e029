// Two-phase creation helpers: construct with plain defaults, then init; autorelease on success.
#pragma once

#include <new>
#include <utility>

namespace engine {

/// Allocates a T, runs init(args...) and returns it autoreleased, or null (deleted) when
/// allocation or init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine

/// Declares `static T* create()` that runs the class's init() (two-phase creation).
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAutoreleased<T>(); }
