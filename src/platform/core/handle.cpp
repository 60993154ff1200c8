/*
 * Keeps the slot table behind Handle. acquire() reuses a freed slot or appends one, and release()
 * advances the generation before freeing it, so older handles to that slot stop matching in
 * Handle::object().
 */
#include "platform/core/handle.h"

#include <vector>

namespace platform {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 is never handed out, so a default handle is always dead.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> list;
    return list;
}
}  // namespace

Object* Handle::object() const {
    auto& table = slots();
    if (index == 0 || index >= table.size()) return nullptr;
    const Slot& s = table[index];
    return s.generation == generation ? s.object : nullptr;
}

Handle handles::acquire(Object* object) {
    auto& table = slots();
    auto& free = freeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    }
    table[index].object = object;
    return {index, table[index].generation};
}

void handles::release(Handle handle) {
    auto& table = slots();
    if (handle.index == 0 || handle.index >= table.size()) return;
    Slot& s = table[handle.index];
    // A second release of the same handle stops here; otherwise the slot would be listed as free
    // twice and given to two objects.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // After 4294967295 the counter wraps to 0, which is reserved for dead handles, so it restarts
    // at 1.
    if (++s.generation == 0) s.generation = 1;
    freeSlots().push_back(handle.index);
}

}  // namespace platform
