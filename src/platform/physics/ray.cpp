// Ray entry tests: slabs for an oriented box, a quadratic for a sphere, and for a capsule the
// nearest of its side cylinder and its two end spheres.
#include "platform/physics/ray.h"

#include <algorithm>
#include <limits>

#include "platform/physics/overlap.h"

namespace platform {

namespace {

using Kind = WorldShape::Kind;

// Entry distance into a sphere from an origin outside it.
std::optional<float> raySphere(const Ray& ray, Vec3 center, float radius) {
    // With |direction| = 1, the points origin + t * direction on the sphere solve t² + 2bt + c =
    // 0, and the smaller root is the entry. From 5 units away, heading straight at a sphere of
    // radius 2: b = -5, c = 21, disc = 4, so t = 5 - 2 = 3.
    Vec3 m = ray.origin - center;
    float c = dot(m, m) - radius * radius;
    if (c <= 0) return std::nullopt;  // starts inside
    float b = dot(m, ray.direction);
    if (b > 0) return std::nullopt;  // points away
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Each pair of faces bounds a slab, and the ray is in the box while it is in all three slabs at
// once: from the latest entry (tNear) to the earliest exit (tFar). With half 1, o = -3 and d = 1,
// a slab covers t = 2 to 4.
std::optional<float> rayBox(const Ray& ray, const WorldShape& box) {
    Vec3 rel = ray.origin - box.center;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = dot(rel, box.axis[i]);
        float d = dot(ray.direction, box.axis[i]);
        if (std::fabs(o) > half[i]) inside = false;
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > half[i]) return std::nullopt;  // parallel, outside the slab
            continue;
        }
        float t1 = (-half[i] - o) / d, t2 = (half[i] - o) / d;
        // A negative d meets the +half face first, so the pair is put in order of travel.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // An origin on a face counts as inside, because the test above is a strict >. A negative tFar
    // means the box lies wholly behind the origin.
    if (inside || tFar < 0) return std::nullopt;
    return std::max(0.0f, tNear);
}

std::optional<float> rayCapsule(const Ray& ray, const WorldShape& cap) {
    // This must test the whole capsule first: an origin in the cylinder but outside both end
    // spheres could otherwise report entering one of them from within.
    if (pointSegmentDistanceSq(ray.origin, cap.a, cap.b) <= cap.radius * cap.radius) return std::nullopt;
    std::optional<float> best;
    auto consider = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    consider(raySphere(ray, cap.a, cap.radius));
    consider(raySphere(ray, cap.b, cap.radius));
    Vec3 axis = cap.b - cap.a;
    float len = length(axis);
    // When the core has no length, both end spheres coincide and have already answered. Dividing
    // by len would give no usable axis.
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 m = ray.origin - cap.a;
        // Removing the parts along the axis leaves a circle test in the plane across it. dPerp is
        // not of unit length, so the quadratic keeps its leading factor qa.
        Vec3 dPerp = ray.direction - u * dot(ray.direction, u);
        Vec3 mPerp = m - u * dot(m, u);
        float qa = dot(dPerp, dPerp), qb = dot(mPerp, dPerp),
              qc = dot(mPerp, mPerp) - cap.radius * cap.radius;
        float disc = qb * qb - qa * qc;
        // A qa near zero is a ray parallel to the axis, which can only enter through an end
        // sphere.
        if (qa > 1e-12f && disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            // The quadratic describes an endless cylinder. A hit counts only where it projects
            // onto the core segment; beyond the ends the spheres decide.
            float along = dot(m, u) + t * dot(ray.direction, u);
            if (t >= 0 && along >= 0 && along <= len) consider(t);
        }
    }
    return best;
}

}  // namespace

std::optional<float> intersect(const Ray& ray, const WorldShape& shape) {
    switch (shape.kind) {
        case Kind::Box:
            return rayBox(ray, shape);
        case Kind::Sphere:
            return raySphere(ray, shape.center, shape.radius);
        case Kind::Capsule:
            return rayCapsule(ray, shape);
    }
    return std::nullopt;
}

}  // namespace platform
