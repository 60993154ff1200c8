#include "platform/render/gl/frame_look.h"

namespace platform::gl {

namespace {

// At the cameras' field of view a unit two units away spans about 430 pixels on a 720-pixel-high
// window (eight units away, as the level camera looks down at the path, about 110), and a turn of
// a radian about 870 pixels.
constexpr float kEyeShift = 5e-4f;
constexpr float kTurn = 5e-5f;

}  // namespace

bool looksTheSame(const FrameLook& a, const FrameLook& b) {
    return a.projection == b.projection && a.setting == b.setting && length(a.eye - b.eye) < kEyeShift &&
           length(a.forward - b.forward) < kTurn && length(a.up - b.up) < kTurn;
}

}  // namespace platform::gl
