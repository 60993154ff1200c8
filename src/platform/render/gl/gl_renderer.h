// The whole frame on the GL ES 3 backend: the 3D scene, then the interface canvases over it.
#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/texture_cache.h"

namespace platform::gl {

class UiRenderer;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    void render(World& world, int width, int height);
    // What the last frame asked of GL, scene and interface.
    FrameStats stats() const;
    int drawCalls() const { return stats().drawCalls; }
    long meshVertices() const { return scene_.meshVertices(); }

private:
    TextureCache textures_;
    SceneRenderer scene_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace platform::gl
