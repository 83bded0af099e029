// Two-phase creation helpers: construct with plain defaults, then run an init member; hand the
// object out autoreleased on success, release it on failure.
//
// DOES: the allocation, the init call and the autorelease behind every `create` function, so that
// each of those is one line naming its init member; reach a default constructor that a class
// keeps non-public when the class befriends engine::CreateAccess.
// DOES NOT: log a failed init (the init member says why it failed) or pick among overloaded init
// members (the caller names one, with a cast where the name is overloaded).
#pragma once

#include <new>
#include <type_traits>
#include <utility>

namespace engine {

/// The one place where the create helpers construct objects; a class whose default constructor
/// is not public declares `friend struct engine::CreateAccess;`.
struct CreateAccess {
    /// A new T with plain defaults, or null when memory runs out.
    template <class T>
    static T* construct() {
        return new (std::nothrow) T();
    }
};

/// Allocates a T, runs (t->*init)(args...) and returns it autoreleased, or null when allocation
/// or init fails. init is a bool member of T or of one of its bases.
template <class T, class Base, class... Params, class... Args>
T* createAutoreleased(bool (Base::*init)(Params...), Args&&... args) {
    static_assert(std::is_base_of<Base, T>::value, "init must be a member of T or of a base of T");
    T* obj = CreateAccess::construct<T>();
    if (!obj) return nullptr;
    if (!(obj->*init)(std::forward<Args>(args)...)) {
        // Released rather than deleted: a failed init may already have handed the object to
        // something that retained it.
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

/// The same with T's plain init().
template <class T>
T* createAutoreleased() {
    return createAutoreleased<T>(static_cast<bool (T::*)()>(&T::init));
}

}  // namespace engine

/// Declares `static T* create()` that runs the class's init() (two-phase creation).
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAutoreleased<T>(); }
