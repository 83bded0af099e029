// Vector: an ordered list of Ref objects that holds one reference to each element.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// A std::vector of T* (T derives from Ref) that retains what it holds and releases
/// what it drops; copying retains the elements again.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    Vector() = default;
    Vector(const Vector& o) : _data(o._data) { retainAll(); }
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) { clear(); _data = o._data; retainAll(); }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) { clear(); _data = std::move(o._data); o._data.clear(); }
        return *this;
    }
    ~Vector() { clear(); }

    /// Appends obj and retains it; null is ignored.
    void pushBack(T* obj) { if (obj) { obj->retain(); _data.push_back(obj); } }
    /// Appends every element of o.
    void pushBack(const Vector& o) { for (T* e : o._data) pushBack(e); }
    /// Inserts obj at index and retains it.
    void insert(std::size_t index, T* obj) {
        if (!obj) return;
        obj->retain();
        _data.insert(_data.begin() + static_cast<long>(std::min(index, _data.size())), obj);
    }
    /// Removes the first occurrence of obj and releases it.
    void eraseObject(T* obj) {
        auto it = std::find(_data.begin(), _data.end(), obj);
        if (it != _data.end()) { _data.erase(it); obj->release(); }
    }
    /// Removes the element at index and releases it.
    void erase(std::size_t index) {
        if (index >= _data.size()) return;
        T* obj = _data[index];
        _data.erase(_data.begin() + static_cast<long>(index));
        obj->release();
    }
    /// Releases and removes every element.
    void clear() {
        std::vector<T*> old;
        old.swap(_data);
        for (T* e : old) e->release();
    }
    T* at(std::size_t i) const { return _data.at(i); }
    T* front() const { return _data.front(); }
    T* back() const { return _data.back(); }
    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(const T* obj) const { return std::find(_data.begin(), _data.end(), obj) != _data.end(); }
    long getIndex(const T* obj) const {
        auto it = std::find(_data.begin(), _data.end(), obj);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    /// The raw pointers, for iteration over a stable copy.
    const std::vector<T*>& raw() const { return _data; }

private:
    void retainAll() { for (T* e : _data) e->retain(); }
    std::vector<T*> _data;
};

}  // namespace engine
