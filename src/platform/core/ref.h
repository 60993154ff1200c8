// Weak references to scene objects and their components.
//
// A Ref reads as empty once its object has been deleted (after a destroy took effect at the end
// of a frame, or after its scene was unloaded). "Still exists" is `if (ref)`. Game controllers
// keep every scene reference as a Ref, so nothing they hold can dangle.
#pragma once

#include <type_traits>

#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (!target) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
            handle_ = target->handle();
        else
            handle_ = target->object().handle();
    }

    T* get() const { return handle_.alive() ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    Handle handle_;
    T* target_ = nullptr;
};

}  // namespace platform
