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

bool Backdrop::beginDrawing(int width, int height) {
    if (failed_) return false;
    previousFramebuffer_ = boundFramebuffer();
    if (!target_.ensure(width, height)) {
        failed_ = width > 0 && height > 0;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_.id());
    return true;
}

void Backdrop::endDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
}

bool Backdrop::copyOut() {
    if (failed_ || !target_.id()) return false;
    previousFramebuffer_ = boundFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previousFramebuffer_);
    if (!copiedOnce_) forgetErrors();
    const int w = target_.width(), h = target_.height();
    // Same size and formats: a driver copies the memory as it is (llvmpipe too, without shading a
    // pixel), and no fragment is shaded for it.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
    if (copiedOnce_) return true;
    // Depths copy only between framebuffers of the same depth format: asked once, as asking GL
    // for its errors waits for it.
    copiedOnce_ = true;
    if (glGetError() == GL_NO_ERROR) return true;
    std::cerr << "ironpaw: the still scene cannot be copied here; it is drawn whole each frame\n";
    failed_ = true;
    target_.release();
    return false;
}

}  // namespace platform::gl
