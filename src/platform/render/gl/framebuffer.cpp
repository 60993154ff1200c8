/*
 * Builds a colour texture and a depth-stencil renderbuffer into one framebuffer, and frees them
 * together. ensure() is cheap to call every frame: it returns at once while the size is unchanged,
 * and otherwise frees the old set before making the new one.
 */
#include "platform/render/gl/framebuffer.h"

#include "platform/render/gl/picture_format.h"

namespace platform::gl {

Framebuffer::~Framebuffer() {
    release();
}

// GL ignores the name 0 in deletes, so an empty or half-built object can be released, and released
// twice.
void Framebuffer::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool Framebuffer::ensure(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return true;
    release();
    if (width <= 0 || height <= 0) return false;
    // Read after release(), since deleting a bound framebuffer resets the binding to 0: this
    // cannot be the name just deleted.
    const GLuint previous = boundFramebuffer();
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    const bool complete = attachPicture(colour_, width, height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    if (!complete) return release(), false;
    width_ = width, height_ = height;
    return true;
}

GLuint boundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

}  // namespace platform::gl
