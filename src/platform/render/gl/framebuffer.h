// A framebuffer of our own: an 8-bit colour picture (picture_format.h) that can be laid over the
// window, and 24-bit depth with 8 of stencil, so that copies between two of its kind (colours and
// depths) can be plain copies of memory where the driver makes them so.
#pragma once

#include "platform/render/gl/gl.h"

namespace platform::gl {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Made, or made again at a new size; false (and nothing held) when GL cannot make it. Leaves
    // the framebuffer that was bound bound.
    bool ensure(int width, int height);
    void release();
    GLuint id() const { return framebuffer_; }
    // The colour picture, a texture.
    GLuint colour() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// The framebuffer drawn into now.
GLuint boundFramebuffer();

}  // namespace platform::gl
