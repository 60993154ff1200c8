// Registers the localisation component with a component registry.
#pragma once

#include "platform/content/registry.h"

void registerLangComponents(platform::Registry& registry);
