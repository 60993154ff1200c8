#include "platform/render/gl/backdrop.h"

#include <iostream>

namespace platform::gl {

namespace {
// GL keeps its errors until asked: the ones from before are not the copy's.
void forgetErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}
}  // namespace

Backdrop::~Backdrop() {
    release();
}

void Backdrop::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

bool Backdrop::makeTarget(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return true;
    release();
    width_ = width, height_ = height;
    // The window's own formats (8-bit colour, 24-bit depth with 8 of stencil), so that the copy
    // is a plain copy of memory where the driver can make it one.
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    release();
    failed_ = true;
    return false;
}

bool Backdrop::beginDrawing(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    if (!makeTarget(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void Backdrop::endDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
}

bool Backdrop::copyOut() {
    if (failed_ || !framebuffer_) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
#ifdef __EMSCRIPTEN__
    // A browser clears the page's canvas before the first drawing of a frame, and a copy does
    // not count as one: a clear of one pixel does, so that the copy is not wiped after it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
#endif
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    if (!copiedOnce_) forgetErrors();
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    if (copiedOnce_) return true;
    // Depths copy only between framebuffers of the same depth format: asked once, as asking GL
    // for its errors waits for it.
    copiedOnce_ = true;
    if (glGetError() == GL_NO_ERROR) return true;
    std::cerr << "ironpaw: the still scene cannot be copied into the window here; it is drawn whole "
                 "each frame\n";
    failed_ = true;
    release();
    return false;
}

}  // namespace platform::gl
