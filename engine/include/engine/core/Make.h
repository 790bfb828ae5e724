// The one factory for the two-step create pattern of nodes: allocate, init with the
// arguments, hand to the auto-release pool; null (and nothing leaked) when init fails.
//
//   static MyView* create(int value) { return engine::make<MyView>(value); }
//
// T needs an accessible default constructor and a bool init(args...).
#pragma once

#include <new>
#include <utility>

namespace engine {

template <class T, class... Args>
T* make(Args&&... args) {
    T* made = new (std::nothrow) T();
    if (!made) return nullptr;
    if (!made->init(std::forward<Args>(args)...)) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

}  // namespace engine
