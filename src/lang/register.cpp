// Registers Lang so that scene files can place it.
#include "lang/register.h"

#include "lang/lang.h"

void registerLangComponents(platform::Registry& registry) {
    registry.add<Lang>();
}
