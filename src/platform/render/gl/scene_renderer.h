// Draws the 3D scene as the first active camera sees it: sky, meshes (opaque, then transparent
// from back to front), blob shadows, sprites and particles.
//
// Each frame visits the world's drawn things, which joined its render system at their creation,
// collecting what to draw into lists that keep their capacity, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/gl/frame_stats.h"
#include "platform/render/gl/instance_buffer.h"
#include "platform/render/gl/mesh_buffers.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/material.h"
#include "platform/render/shape.h"

namespace platform {
class Camera;
class Environment;
class Light;
class ParticleSystem;
class SpriteRenderer;
class BlobShadow;
}  // namespace platform

namespace platform::gl {

// What a camera sees: its matrices and where it stands.
struct View {
    Mat4 view, projection, viewProjection;
    Vec3 eye, right, up, forward;
    bool valid = false;
};

class SceneRenderer {
public:
    SceneRenderer(TextureCache& textures);

    // Draws into the current framebuffer of `width` × `height` pixels; returns the view used
    // (world-space canvases are drawn with it afterwards).
    const View& render(World& world, int width, int height);
    // What the last frame's scene asked of GL.
    const FrameStats& stats() const { return stats_; }
    // Mesh vertices (as indexed, three per triangle) the last frame's scene drew.
    long meshVertices() const { return meshVertices_; }

private:
    struct MeshItem {
        Mat4 model;
        Color color;
        const Material* material;
        Shape shape;
        float depth;
        MeshDetail detail = MeshDetail::Full;
        GLuint texture = 0;
        std::uint64_t batch = 0;  // what it shares with the parts it is drawn with
    };
    void collect(World& world);
    void addPart(const Mat4& model, Shape shape, Color color, const Material* material);
    void prepare(MeshItem& item, Vec3 forward, bool fog);
    void drawMeshes(std::vector<MeshItem>& items, bool transparent);
    void drawBatch(const MeshItem& lead, std::size_t first, std::size_t count, int& program);
    void drawQuads();
    void drawSky();
    void setLighting(const Shader& shader);

    TextureCache& textures_;
    MeshBuffers meshes_;
    InstanceBuffer instances_;
    StreamBuffer stream_;
    // Mesh programs by what a part needs: texture, rim light, fog, no lighting (bits).
    static constexpr int kMeshTextured = 1, kMeshRim = 2, kMeshFog = 4, kMeshUnlit = 8, kMeshPrograms = 16;
    Shader meshShaders_[kMeshPrograms];
    bool meshProgramReady_[kMeshPrograms] = {};
    Shader skyShader_, quadShader_;
    const Shader& useMeshProgram(int variant);
    GLuint skyVao_ = 0;
    GLint uRim_ = -1;
    FrameStats stats_;
    long meshVertices_ = 0;
    View view_;

    std::vector<MeshItem> opaque_, transparent_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<std::pair<Mat4, const SpriteRenderer*>> sprites_;
    std::vector<std::pair<Vec3, const BlobShadow*>> shadows_;
    const Camera* camera_ = nullptr;
    const Light* light_ = nullptr;
    Mat4 lightWorld_;
    const Environment* environment_ = nullptr;
};

}  // namespace platform::gl
