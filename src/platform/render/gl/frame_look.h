// What a frame's 3D picture depends on besides its parts: where the camera stands and looks, its
// lens, the window's size, the light, the sky and the fog.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace platform::gl {

struct FrameLook {
    Vec3 eye, forward, up;
    std::array<float, 16> projection{};
    // The window's size, the light's direction and colour, the ambient light, the sky and the fog.
    std::array<float, 24> setting{};
};

// Whether a picture drawn with `a` still shows what `b` would: the same lens, setting and window,
// and the camera moved by less than a fifth of a pixel for anything two units away or further (a
// twentieth at the level camera's distance from the path) and turned by less than a twentieth.
// A camera that eases to a stop comes that close long before it stops for good.
bool looksTheSame(const FrameLook& a, const FrameLook& b);

}  // namespace platform::gl
