// Overlap tests between collider volumes in the world. Touching counts as overlapping.
#pragma once

#include "platform/physics/shape.h"

namespace platform {

bool overlaps(const WorldShape& s, const WorldShape& t);

// Squared distances used by the overlap and ray tests.
float pointSegmentDistanceSq(Vec3 p, Vec3 a, Vec3 b);
float segmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
float pointBoxDistanceSq(Vec3 p, const WorldShape& box);
float segmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box);

}  // namespace platform
