// The animation components, by the names scene files use.
#include "platform/anim/register.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/content/registry.h"

namespace platform {

void registerAnimComponents(Registry& registry) {
    registry.add<Animation>();
    registry.add<Animator>();
}

}  // namespace platform
