// Every engine component type, registered for scene files.
#include "platform/app/engine.h"

namespace platform {

void registerPlatformComponents(Registry& registry) { (void)registry; }

}  // namespace platform
