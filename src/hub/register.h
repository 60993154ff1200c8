// Registers the hub's components with a component registry.
#pragma once

#include "platform/content/registry.h"

void registerHubComponents(platform::Registry& registry);
