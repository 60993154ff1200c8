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
// The centre of an interface object's screen rectangle, in window pixels (origin top left).
std::optional<Vec2> screenCenterOf(World& world, const Object& object);

// Remembers which object's click handlers ran (the driver's "hit").
class ClickRecorder {
public:
    virtual ~ClickRecorder() = default;
    virtual void reset() const = 0;
    virtual const Object* lastClicked() const = 0;
};
const ClickRecorder* clickRecorder(World& world);

}  // namespace platform
