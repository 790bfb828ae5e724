// An owning handle to a Ref: retains what it points at and releases it when it lets go.
// The one way to hold an owning reference outside a parent node or a RefVector.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : ptr(object) {
        if (ptr) ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr) {}
    RefPtr(RefPtr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(ptr, std::exchange(other.ptr, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to the same
    // object (or to one the old object owns) is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(ptr, object);
        if (old) old->release();
    }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.ptr == b.ptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.ptr == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.ptr == nullptr; }
    friend bool operator<(const RefPtr& a, const RefPtr& b) { return a.ptr < b.ptr; }

  private:
    T* ptr = nullptr;
};

}  // namespace engine
