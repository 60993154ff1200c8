// Registers the rendering components (meshes, lights, sprites, particles, environment).
#pragma once

#include "platform/content/registry.h"

namespace platform {

void registerRenderComponents(Registry& registry);

}  // namespace platform
