// A soft drop shadow as geometry: rings of quads between outlines of the shadow's rounded box,
// each outline carrying the shadow's opacity at its distance from the box's edge. The renderer
// interpolates the opacity between them, so the shadow's pixels run the plainest program instead
// of working out a distance each; five outlines follow the smooth fall-off closely.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform::gl {

// A shadow under a box of `halfWidth` × `halfHeight` around `centre` with corners of `radius`
// (all in pixels), fading out over `blur` pixels either side of the box's edge.
struct SoftShadowBox {
    Vec2 centre;
    float halfWidth = 0, halfHeight = 0, radius = 0, blur = 0;
};

// Four corners (as drawn: 0-1-2 and 0-2-3) and the shadow's opacity, 0 to 1, at each.
struct SoftShadowQuad {
    Vec2 corner[4];
    float opacity[4];
};

// The shadow's opacity at `distance` pixels outside the box's edge (negative inside).
float softShadowOpacity(float distance, float blur);

// Fills `out` with the quads of the shadow; the full-opacity middle is left out when `withMiddle`
// is false (an opaque box above it hides it).
void softShadowQuads(const SoftShadowBox& box, bool withMiddle, std::vector<SoftShadowQuad>& out);

}  // namespace platform::gl
