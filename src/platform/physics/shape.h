// Collider volumes placed in the world: oriented boxes, spheres and capsules.
//
// A WorldShape is a plain value computed from a collider and its object's world matrix. It carries
// a world-aligned bounding box so that pair tests can reject far shapes cheaply.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct WorldShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    Vec3 center;                                       // every kind
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    Vec3 half;                                         // box: half extents along the axes
    float radius = 0;                                  // sphere and capsule
    Vec3 a, b;                                         // capsule: ends of the core segment
    Vec3 boundsMin, boundsMax;                         // world-aligned bounds
};

// A box of `size` centred on `center`, both in the local space of `world`. Scale stretches the
// box along its own axes.
WorldShape boxShape(const Mat4& world, Vec3 center, Vec3 size);
// A sphere; under non-uniform scale the radius follows the largest axis.
WorldShape sphereShape(const Mat4& world, Vec3 center, float radius);
// A capsule along the local y axis, `height` from end to end including the rounded caps. The
// radius follows the larger of the x and z scales, the height the y scale.
WorldShape capsuleShape(const Mat4& world, Vec3 center, float radius, float height);

inline bool boundsOverlap(const WorldShape& s, const WorldShape& t) {
    return s.boundsMin.x <= t.boundsMax.x && t.boundsMin.x <= s.boundsMax.x &&
           s.boundsMin.y <= t.boundsMax.y && t.boundsMin.y <= s.boundsMax.y &&
           s.boundsMin.z <= t.boundsMax.z && t.boundsMin.z <= s.boundsMax.z;
}

}  // namespace platform
