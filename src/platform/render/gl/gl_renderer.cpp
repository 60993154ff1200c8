#include "platform/render/gl/gl_renderer.h"

#include <chrono>
#include <cmath>
#include <iostream>

#include "platform/render/gl/ui_renderer.h"

namespace platform::gl {

GlRenderer::GlRenderer(RenderScale scale)
    : scene_(textures_), ui_(std::make_unique<UiRenderer>(textures_)), scale_(scale) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    using Clock = std::chrono::steady_clock;
    const bool timed = scale_.sampleThisFrame();
    // A timed frame waits for the last one first, so that only its own drawing is counted.
    if (timed) glFinish();
    const auto start = Clock::now();
    ui_->layOut(world);
    scene_.allowBackdrop(scale_.chosen());
    drawScene(world, width, height);
    ui_->drawScreenCanvases(width, height);
    if (!timed) return;
    glFinish();
    scale_.measured(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void GlRenderer::drawScene(World& world, int width, int height) {
    const float scale = scale_.scale();
    lastScale_ = 1.0f;
    if (scale < 1.0f && !sceneTargetFailed_ && drawSceneScaled(world, width, height, scale)) return;
    const View& view = scene_.render(world, width, height);
    ui_->drawWorldCanvases(width, height, view);
}

bool GlRenderer::drawSceneScaled(World& world, int width, int height, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (!sceneTarget_.ensure(w, h)) {
        std::cerr << "ironpaw: the 3D scene cannot be drawn at a smaller size here; it is drawn at "
                     "the window's size\n";
        sceneTargetFailed_ = true;
        return false;
    }
    const GLuint window = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.id());
    const View& view = scene_.render(world, w, h);
    ui_->drawWorldCanvases(w, h, view);
    // Stretched over the window: at half the size each pixel becomes a block of four, which keeps
    // the edges crisp and spares a software renderer the blending of neighbours (a few
    // milliseconds a frame); at other sizes, where blocks would come out uneven, smoothly.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    beforeCopyIntoWindow();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.id());
    const bool halved = w * 2 == width && h * 2 == height;
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, halved ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, width, height);
    lastScale_ = scale;
    return true;
}

FrameStats GlRenderer::stats() const {
    FrameStats s = scene_.stats();
    s += ui_->stats();
    return s;
}

}  // namespace platform::gl
