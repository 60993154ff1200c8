// Finding a component by the path of its object; a missing object or component reads as nothing.
#pragma once

#include <string_view>

#include "platform/core/world.h"

namespace platform {

// The component T on the object at `path` in the running world, or nullptr.
template <class T>
T* componentAt(std::string_view path) {
    Object* o = find(path);
    return o ? o->get<T>() : nullptr;
}

// The component T on the object at `path` below `parent`, or nullptr.
template <class T>
T* componentBelow(const Object* parent, std::string_view path) {
    Object* o = parent ? parent->find(path) : nullptr;
    return o ? o->get<T>() : nullptr;
}

}  // namespace platform
