// Lays a picture (the 3D scene drawn at the render scale) over the whole window.
//
// Drawn as one rectangle of two triangles with a plain texture read, no blending and no depths:
// a GPU treats it as the copy it is, and llvmpipe, given a blue-first picture (picture_format.h),
// fills the window with integer code instead of shading each pixel. glBlitFramebuffer, scaling,
// would go through the driver's general shading on llvmpipe.
#pragma once

#include "platform/render/gl/gl.h"
#include "platform/render/gl/shader.h"

namespace platform::gl {

class WindowCopy {
public:
    WindowCopy();
    ~WindowCopy();
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;

    // Draws `picture` over the bound framebuffer of `width` × `height`; `nearest` takes each
    // window pixel's nearest texel, otherwise the texels are blended. Leaves blending, depths,
    // culling and the scissor off.
    void draw(GLuint picture, int width, int height, bool nearest);

private:
    Shader shader_;
    GLuint vao_ = 0;
};

}  // namespace platform::gl
