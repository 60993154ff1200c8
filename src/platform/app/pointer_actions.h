// A player's pointer and finger, for the automation driver and the autoplay bot: where a click on
// an interface object or a touch on a world object lands, and the press itself, down in one frame
// and up in the next, routed like a player's.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/app/engine.h"

namespace platform {

// The centre of the interface rectangle of `o`, laid out as it stands now; nothing when `o` has
// no rectangle on the screen.
std::optional<Vec2> clickPoint(World& world, const Object& o);

// The window pixel where the rendering camera sees `o`, or why no finger can touch it there.
struct TapPoint {
    std::optional<Vec2> at;
    std::string why;  // when `at` is empty: what follows "the object is", e.g. "behind the camera ..."
};
TapPoint tapPoint(World& world, const Object& o);

// Pointer down at `at` in one frame, up in the next; `frame` runs each frame. The object whose
// click handlers ran, or nullptr.
const Object* clickAt(Engine& engine, Vec2 at, const std::function<void()>& frame);
// A touch held at `at` for one frame, lifted in the next.
void touchAt(Engine& engine, Vec2 at, const std::function<void()>& frame);

}  // namespace platform
