// Collider kinds: their scene fields, their world volumes and their place in the physics system.
#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace platform {

bool Collider::takesPart() const {
    return enabled() && object().activeInHierarchy();
}

// In a world without a PhysicsSystem, system_ stays null and onDestroy has nothing to undo.
void Collider::onCreate() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->add(*this);
}

// The system keeps a plain pointer to each collider, so it must be dropped here before it dangles.
void Collider::onDestroy() {
    if (system_) system_->remove(*this);
}

// The shared describeCommon adds isTrigger and layer, and refuses a layer outside 0 to 31 with a
// ContentError.
void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    describeCommon(t);
}

// Nothing is cached between calls; checkTriggers calls this once per live collider and reuses the
// shape for all its pairs.
WorldShape BoxCollider::worldShape() const {
    return boxShape(object().worldMatrix(), center, size);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
    describeCommon(t);
}

WorldShape SphereCollider::worldShape() const {
    return sphereShape(object().worldMatrix(), center, radius);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("center", &CapsuleCollider::center).field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    describeCommon(t);
}

// The overlap tests read this shape as a segment from a to b, thickened by its radius.
WorldShape CapsuleCollider::worldShape() const {
    return capsuleShape(object().worldMatrix(), center, radius, height);
}

}  // namespace platform
