#include "platform/render/gl/gl_renderer.h"

#include "platform/render/gl/ui_renderer.h"

namespace platform::gl {

GlRenderer::GlRenderer() : scene_(textures_), ui_(std::make_unique<UiRenderer>(textures_)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    const View& view = scene_.render(world, width, height);
    ui_->render(world, width, height, view);
}

FrameStats GlRenderer::stats() const {
    FrameStats s = scene_.stats();
    s += ui_->stats();
    return s;
}

}  // namespace platform::gl
