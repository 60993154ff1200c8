// What the automation driver reads off the engine's components: the values of `get`, the
// listener's state, and the interface's screen rectangles and clicks.
#pragma once

#include <optional>

#include "platform/content/fields.h"
#include "platform/core/world.h"

namespace platform {

// Adds the values of every component of `object` to `out` (text, alpha, fill, playing, ...).
void inspectComponents(const Object& object, Json& out);
// Adds "volume" and "audioPaused".
void inspectAudioListener(World& world, Json& out);
}  // namespace platform
