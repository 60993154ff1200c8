// Registers the progress components with a component registry.
#pragma once

#include "platform/content/registry.h"

void registerProgressComponents(platform::Registry& registry);
