// Registers the animation components with the content registry.
#pragma once

namespace platform {
class Registry;
// Animation and Animator. The built-in animatable properties need no registration.
void registerAnimComponents(Registry& registry);
}  // namespace platform
