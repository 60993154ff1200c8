// Registers Game so that scene files can place it.
#include "progress/register.h"

#include "progress/game.h"

void registerProgressComponents(platform::Registry& registry) {
    registry.add<Game>();
}
