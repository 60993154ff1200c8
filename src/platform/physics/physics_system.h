// The physics system: the world's colliders, trigger contacts after each fixed step, ray casts.
//
// Trigger contacts: a pair is a trigger collider and any other collider on another object. When a
// pair overlaps at a check and did not at the one before, every enabled component with
// kHookTrigger on each of the two objects is told of the other object (the first collider's
// object first, in the order the colliders joined). A pair that stays in contact is not told
// again; one that separates and touches again is. A pair whose collider was deleted, disabled or
// made inactive simply ends, without a callback. No allocation in steady state: the pair lists
// keep their capacity.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace platform {

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Object* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class PhysicsSystem : public System {
public:
    PhysicsSystem();

    void afterFixedStep(World& world, float dt) override;
    // One contact check now (the loop runs it after every fixed step).
    void checkTriggers();

    // The nearest collider whose layer bit is in `layerMask` that the ray enters within
    // `maxDistance`; triggers only when asked. `direction` need not be of unit length.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      bool includeTriggers = false) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                      bool includeTriggers = false) const {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
    }

    // Membership, kept by the colliders themselves.
    void add(Collider& collider);
    void remove(Collider& collider);
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    struct Entered {
        Collider* first;
        Collider* second;
    };
    static std::uint64_t pairKey(const Collider& a, const Collider& b);
    static void tell(Object& target, Object& other);

    std::vector<Collider*> colliders_;  // in the order they joined
    std::uint32_t nextId_ = 1;
    // Scratch for one check, kept between checks so that steady state allocates nothing.
    std::vector<WorldShape> shapes_;
    std::vector<char> live_;
    std::vector<std::uint64_t> previous_, current_;
    std::vector<Entered> entered_;
};

}  // namespace platform
