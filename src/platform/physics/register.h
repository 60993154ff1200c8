// Registration of the physics components (BoxCollider, SphereCollider, CapsuleCollider).
#pragma once

namespace platform {

class Registry;
void registerPhysicsComponents(Registry& registry);

}  // namespace platform
