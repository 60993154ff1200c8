// Rays and exact ray tests against collider volumes.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/physics/shape.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// The distance along `ray` (direction of unit length) at which it enters `shape`, or nothing when
// it misses. A ray that starts inside a volume does not hit it: it has no surface to enter there.
std::optional<float> intersect(const Ray& ray, const WorldShape& shape);

}  // namespace platform
