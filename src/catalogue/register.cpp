/*
 * Adds the component type Inst to the registry the caller passes.
 */
#include "catalogue/register.h"

#include "catalogue/inst.h"

void registerCatalogueComponents(platform::Registry& registry) {
    registry.add<Inst>();
}
