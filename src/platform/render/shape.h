// The procedural primitives that models are built from, each of unit size around its origin:
// box 1×1×1, sphere of diameter 1, capsule and cylinder 2 high and 1 across (along y), cone 1 high
// with its base of diameter 1 at y = -0.5, plane 1×1 in x and z facing +y, quad 1×1 in x and y
// facing -z (towards a camera that looks along +z), torus a ring 1 across of a tube 0.2 thick in
// x and z, disc a flat circle of diameter 1 in x and z facing +y (for marks on the ground, which
// a cylinder's sides would edge with a broken line of pixels where squashed thinner than one),
// band a cylinder's side without its ends, 2 high and 1 across (a stripe or a hatband round a part
// that hides its ends: no flat end is drawn only to be hidden).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus, Disc, Band };

inline std::vector<std::pair<std::string, Shape>> shapeNames() {
    return {{"box", Shape::Box},           {"sphere", Shape::Sphere}, {"capsule", Shape::Capsule},
            {"cylinder", Shape::Cylinder}, {"cone", Shape::Cone},     {"plane", Shape::Plane},
            {"quad", Shape::Quad},         {"torus", Shape::Torus},
            {"disc", Shape::Disc},         {"band", Shape::Band}};
}

}  // namespace platform
