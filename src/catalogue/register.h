// Registers the catalogue's scene component (Inst) with a component registry.
#pragma once

#include "platform/content/registry.h"

void registerCatalogueComponents(platform::Registry& registry);
