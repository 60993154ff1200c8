// How finely a round part is divided, from how large it stands in the picture.
#pragma once

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/shape.h"

namespace platform::gl {

// The pictures the detail shares are set for are this many pixels high; `depth` is the part's
// distance along the view, scaled by this height over the picture's own.
inline constexpr float kDetailSharesHeight = 720.0f;

// The level of detail at which a part under `model` (a unit primitive's matrix in the world)
// shows no facets at `depth`.
MeshDetail partDetail(Shape shape, const Mat4& model, float depth);

}  // namespace platform::gl
