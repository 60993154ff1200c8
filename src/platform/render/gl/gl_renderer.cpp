#include "platform/render/gl/gl_renderer.h"

#include <chrono>
#include <cmath>
#include <iostream>

#include "platform/core/heap.h"
#include "platform/render/gl/software_renderer.h"
#include "platform/render/gl/ui_renderer.h"

namespace platform::gl {

GlRenderer::GlRenderer(RenderScale scale)
    : scene_(textures_), ui_(std::make_unique<UiRenderer>(textures_)), scale_(scale) {
    // A renderer that draws on the processor settles at the smallest scale: starting there spares
    // the first frames their slowness and the memory of a scene of the window's size.
    if (scale_.isAutomatic() && drawsOnTheProcessor())
        scale_ = RenderScale::automatic(RenderScale::kSmallest);
}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    using Clock = std::chrono::steady_clock;
    const bool timed = scale_.sampleThisFrame();
    // A timed frame waits for the last one first, so that only its own drawing is counted.
    if (timed) glFinish();
    const auto start = Clock::now();
    ui_->layOut(world);
    scene_.allowBackdrop(scale_.chosen() && !sceneTargetFailed_);
    drawScene(world, width, height);
    ui_->drawScreenCanvases(width, height);
    if (!timed) return;
    glFinish();
    scale_.measured(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void GlRenderer::drawScene(World& world, int width, int height) {
    lastScale_ = scale_.scale();
    if (!sceneTargetFailed_ && drawSceneOwnTarget(world, width, height, lastScale_)) return;
    lastScale_ = 1.0f;
    copyStats_ = {};
    const View& view = scene_.render(world, width, height);
    ui_->drawWorldCanvases(width, height, view);
}

void GlRenderer::letGoOfOldPictures(int width, int height) {
    // The old pictures go before the new ones are made, so that the two are never held at once.
    // The driver frees a picture not when it is deleted but at the next draw that no longer refers
    // to it, and into the heap's middle, where its pages would stay resident: so the window is
    // drawn over once with no picture (the scene's copy covers it again this frame), the frame
    // waits for that, and the freed pages go back. A change of size comes every few seconds at most.
    scene_.dropBackdrop();
    sceneTarget_.release();
    windowCopy_.draw(0, width, height, true);
    glFinish();
    returnFreedMemory();
}

bool GlRenderer::drawSceneOwnTarget(World& world, int width, int height, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (sceneTarget_.id() && (w != sceneTarget_.width() || h != sceneTarget_.height()))
        letGoOfOldPictures(width, height);
    if (!sceneTarget_.ensure(w, h)) {
        std::cerr << "ironpaw: the 3D scene cannot be drawn into a framebuffer of its own here; it "
                     "is drawn straight into the window, which keeps no depths\n";
        sceneTargetFailed_ = true;
        return false;
    }
    const GLuint window = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.id());
    const View& view = scene_.render(world, w, h);
    ui_->drawWorldCanvases(w, h, view);
    // Laid over the window: at its size and at exactly half of it each window pixel takes its
    // nearest texel (at half each becomes a block of four, which keeps the edges crisp and spares
    // a software renderer the blending of neighbours); at other sizes, where blocks would come
    // out uneven, the texels are blended.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    const bool nearest = w == width || (w * 2 == width && h * 2 == height);
    windowCopy_.draw(sceneTarget_.colour(), width, height, nearest);
    copyStats_ = {};
    copyStats_.draw(2);
    ++copyStats_.programSwitches;
    return true;
}

void GlRenderer::hideWithin(const Object* root) {
    scene_.hideWithin(root);
    ui_->hideWithin(root);
}

FrameStats GlRenderer::stats() const {
    FrameStats s = scene_.stats();
    s += copyStats_;
    s += ui_->stats();
    return s;
}

}  // namespace platform::gl
