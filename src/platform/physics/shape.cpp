// World placement of collider volumes from an object's world matrix.
#include "platform/physics/shape.h"

#include <algorithm>

namespace platform {

namespace {

// The first three columns of a world matrix are the images of the local unit axes: the direction
// of each is the axis in the world, its length the scale along it.
Vec3 column(const Mat4& m, int c) {
    return {m.at(0, c), m.at(1, c), m.at(2, c)};
}
Vec3 vmin(Vec3 p, Vec3 q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
}
Vec3 vmax(Vec3 p, Vec3 q) {
    return {std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
}

}  // namespace

WorldShape boxShape(const Mat4& world, Vec3 center, Vec3 size) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = world.transformPoint(center);
    // The absolute value lets a negative size describe the same box, since negative half extents
    // would break the bounds and the slab tests.
    const float localHalf[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float half[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 col = column(world, i);
        float len = length(col);
        // A zero scale flattens the box; keep a valid axis for the separating-axis tests.
        if (len > 1e-12f) s.axis[i] = col / len;
        // The scale moves from the matrix into the half extents, as the axes are kept at unit
        // length: size 2 under scale 3 gives 1 * 3 = 3.
        half[i] = localHalf[i] * len;
    }
    s.half = {half[0], half[1], half[2]};
    Vec3 extent;
    for (int i = 0; i < 3; ++i) {
        // Each half axis reaches furthest along a world axis by its absolute component there, and
        // the three add up. A box of half extents 1 turned 45° about z reaches 0.707 + 0.707 =
        // 1.414 in x and y.
        Vec3 e = s.axis[i] * half[i];
        extent += Vec3{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
    }
    s.boundsMin = s.center - extent;
    s.boundsMax = s.center + extent;
    return s;
}

WorldShape sphereShape(const Mat4& world, Vec3 center, float radius) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = world.transformPoint(center);
    // Taking the largest scale keeps the stretched volume inside the sphere: radius 0.5 under
    // scales 1, 2 and 3 becomes 1.5.
    float scale = std::max({length(column(world, 0)), length(column(world, 1)), length(column(world, 2))});
    s.radius = std::fabs(radius) * scale;
    Vec3 r{s.radius, s.radius, s.radius};
    s.boundsMin = s.center - r;
    s.boundsMax = s.center + r;
    return s;
}

WorldShape capsuleShape(const Mat4& world, Vec3 center, float radius, float height) {
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.center = world.transformPoint(center);
    Vec3 up = column(world, 1);
    float upScale = length(up);
    up = upScale > 1e-12f ? up / upScale : Vec3{0, 1, 0};
    s.radius = std::fabs(radius) * std::max(length(column(world, 0)), length(column(world, 2)));
    // A capsule shorter than its diameter is a sphere.
    float core = std::max(0.0f, std::fabs(height) * 0.5f * upScale - s.radius);
    // The ends stop one radius short of the tips. Height 2 and radius 0.5 at scale 1 give a core
    // of 0.5, so the caps end 1 from the centre. A core of 0 makes a and b equal, which the ray
    // test allows for.
    s.a = s.center - up * core;
    s.b = s.center + up * core;
    Vec3 r{s.radius, s.radius, s.radius};
    // A turned capsule may have either end lower on a given axis, so the ends are sorted per
    // component before the radius is added.
    s.boundsMin = vmin(s.a, s.b) - r;
    s.boundsMax = vmax(s.a, s.b) + r;
    return s;
}

}  // namespace platform
