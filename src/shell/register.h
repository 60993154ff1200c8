// Registers the app shell's components (scene flow, loading screen, buttons, sound, adverts).
#pragma once

#include "platform/content/registry.h"

void registerShellComponents(platform::Registry& registry);
