// Generation-checked handles to scene objects.
//
// Every live object owns one slot of a process-wide table. A handle is the slot index plus the
// generation the slot had when the object took it; when the object is deleted the generation
// moves on, so every handle to it reads as dead instead of dangling. Main thread only.
#pragma once

#include <cstdint>

namespace platform {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    Object* object() const;  // the live object, or nullptr
    bool alive() const { return object() != nullptr; }
    friend bool operator==(Handle a, Handle b) = default;
};

namespace handles {
Handle acquire(Object* object);
void release(Handle handle);
}  // namespace handles

}  // namespace platform
