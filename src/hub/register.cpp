/*
 * Adds the hub's component, Hub, to the registry it is given.
 */
#include "hub/register.h"

#include "hub/hub.h"

void registerHubComponents(platform::Registry& registry) {
    registry.add<Hub>();
}
