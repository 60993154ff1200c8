// The physics components, registered for scene files.
#include "platform/content/registry.h"
#include "platform/physics/collider.h"

namespace platform {

void registerPhysicsComponents(Registry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
}

}  // namespace platform
