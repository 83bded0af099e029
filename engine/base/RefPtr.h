// RefPtr: a smart pointer that holds one reference to a Ref for its lifetime.
#pragma once

#include <utility>

namespace engine {

/// Holds one reference to a T (a Ref subclass); copying retains, destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    /// Takes a new reference to p (retains it).
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }
    bool operator!=(const T* p) const { return _p != p; }
    /// Drops the reference.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

}  // namespace engine
