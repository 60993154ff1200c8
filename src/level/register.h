// Registers the level's components with a component registry.
#pragma once

#include "platform/content/registry.h"

void registerLevelComponents(platform::Registry& registry);
