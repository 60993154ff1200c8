// The still part of the 3D scene kept as a picture with its depths.
//
// While the camera stands, as in the hub and in a fight, most of what it sees stands too: the
// ground, the trees, the houses. Their picture and depths are drawn once into a framebuffer of the
// scene's size, and each frame starts from a copy of it instead of drawing them again; only what
// moves (the bear, the enemies) is drawn over it, tested against the copied depths.
#pragma once

#include "platform/render/gl/framebuffer.h"

namespace platform::gl {

class Backdrop {
public:
    // False once the copy has failed here (a framebuffer whose formats do not match the scene's):
    // the scene is then drawn whole each frame.
    bool usable() const { return !failed_; }
    // Points drawing at the backdrop's framebuffer, cleared, for the still parts to be drawn into;
    // false (and drawing where it was) when it cannot be made.
    bool beginDrawing(int width, int height);
    // Back to the framebuffer drawn into before.
    void endDrawing();
    // Copies the backdrop's colours and depths into the framebuffer drawn into, of the backdrop's
    // size; false when that cannot be done here (nothing is then copied).
    bool copyOut();
    // Frees the pictures, to be made again at the next drawing.
    void release() { target_.release(); }

private:
    Framebuffer target_;
    GLuint previousFramebuffer_ = 0;
    bool failed_ = false;
    bool copiedOnce_ = false;
};

}  // namespace platform::gl
