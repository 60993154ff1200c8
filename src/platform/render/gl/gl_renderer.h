// The whole frame on the GL ES 3 backend: the 3D scene with the canvases that stand in it, then
// the screen's canvases over it.
//
// The 3D pass is drawn at the render scale's share of the window's size into a framebuffer of its
// own, which is then laid over the window (stretched, when smaller), under the screen's
// canvases, which are always drawn at full size. The window itself keeps no depths.
#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/render_scale.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/gl/window_copy.h"

namespace platform::gl {

class UiRenderer;

class GlRenderer {
public:
    explicit GlRenderer(RenderScale scale = RenderScale::fixed(1.0f));
    ~GlRenderer();
    void render(World& world, int width, int height);
    // What the last frame asked of GL, scene and interface.
    FrameStats stats() const;
    int drawCalls() const { return stats().drawCalls; }
    long meshVertices() const { return scene_.meshVertices(); }
    // Leaves out what lies within `root` (nullptr: nothing) from the scene and its canvases: the
    // frame bench draws a part of the tree on one frame of each pair, to weigh it in one run.
    void hideWithin(const Object* root);
    // The share of the window's size the last frame's 3D pass was drawn at.
    float sceneScale() const { return lastScale_; }

private:
    void drawScene(World& world, int width, int height);
    // The 3D pass at `scale`, into the framebuffer of its own, then over the window; false when
    // that framebuffer cannot be made.
    bool drawSceneOwnTarget(World& world, int width, int height, float scale);
    // Before the scene's picture is made again at another size.
    void letGoOfOldPictures(int width, int height);

    TextureCache textures_;
    SceneRenderer scene_;
    std::unique_ptr<UiRenderer> ui_;
    RenderScale scale_;
    Framebuffer sceneTarget_;
    WindowCopy windowCopy_;
    FrameStats copyStats_;  // the scene's copy over the window, in the last frame
    bool sceneTargetFailed_ = false;
    float lastScale_ = 1.0f;
};

}  // namespace platform::gl
