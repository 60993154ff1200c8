// How finely a round part is divided, from how large it stands in the picture.
#pragma once

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/shape.h"

namespace platform::gl {

// The pictures the detail shares are set for are this many pixels high; `depth` is the part's
// distance along the view, scaled by this height over the picture's own.
inline constexpr float kDetailSharesHeight = 720.0f;

// Whether a part stands still in the world or is a part of an animated figure (a skinned mesh's).
enum class PartMotion { Still, Animated };

// The level of detail at which a part under `model` (a unit primitive's matrix in the world)
// shows no facets at `depth`. An animated part is allowed facets half again as deep, three
// quarters of a pixel instead of half of one: its outline moves every frame, so a facet never
// stands still long enough to be seen, and the figures are most of what a fight draws.
MeshDetail partDetail(Shape shape, const Mat4& model, float depth, PartMotion motion = PartMotion::Still);

}  // namespace platform::gl
