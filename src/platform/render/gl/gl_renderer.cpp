#include "platform/render/gl/gl_renderer.h"

namespace platform::gl {

class UiRenderer {};

GlRenderer::GlRenderer() : scene_(textures_) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) { scene_.render(world, width, height); }

}  // namespace platform::gl
