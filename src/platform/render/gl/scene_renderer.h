// Draws the 3D scene as the first active camera sees it: sky, meshes (opaque, then transparent
// from back to front), blob shadows, sprites and particles.
//
// Each frame visits the world's drawn things, which joined its render system at their creation,
// collecting what to draw into lists that keep their capacity, so a steady frame allocates nothing.
// While the camera stands, the opaque parts that stood still since the frame before are drawn
// once into a backdrop (backdrop.h), and later frames start from a copy of it and draw only what
// moves, until one of those parts, the camera, the light or the sky changes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/gl/backdrop.h"
#include "platform/render/gl/frame_look.h"
#include "platform/render/gl/frame_stats.h"
#include "platform/render/gl/instance_buffer.h"
#include "platform/render/gl/mesh_buffers.h"
#include "platform/render/gl/part_detail.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/still_parts.h"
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
    // Whether the still parts may be kept in a backdrop; while the picture's size is yet to be
    // chosen, a backdrop of the wrong size would only raise the memory's peak.
    void allowBackdrop(bool allowed) { backdropAllowed_ = allowed; }
    // Frees the backdrop's pictures ahead of a change of the picture's size, so that the old ones
    // are gone before pictures of the new size are made; drawn again when the camera next stands.
    void dropBackdrop() {
        backdrop_.release();
        backdropHolds_ = false;
    }
    // Leaves out what lies within `root` (nullptr: nothing), for the frame bench's frames without it.
    void hideWithin(const Object* root) { hidden_ = root; }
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
        std::uint64_t batch = 0;       // what it shares with the parts it is drawn with
        std::uint32_t place = kMoves;  // in the frame's still parts; kMoves for parts that move
        PartMotion motion = PartMotion::Still;
    };
    static constexpr std::uint32_t kMoves = 0xFFFFFFFFu;
    void collect(World& world);
    // A part to draw: a mesh renderer's may stand still for the backdrop, a skinned mesh's is animated.
    void addPart(const Mat4& model, Shape shape, Color color, const Material* material, PartMotion motion);
    void prepare(MeshItem& item, Vec3 forward, bool fog);
    void drawMeshes(std::span<MeshItem> items, bool transparent);
    // The opaque parts and the sky, from the backdrop where it holds them; false when the backdrop
    // cannot be used this frame.
    bool drawOpaqueOverBackdrop(int width, int height, const FrameLook& look, bool lookStands);
    // Draws the parts that stood since the last frame, and the sky, into the backdrop.
    void drawBackdrop(int width, int height, const FrameLook& look);
    // Puts the opaque parts that the backdrop holds first; returns how many they are.
    std::size_t partsInBackdropFirst();
    void drawOpaque();
    // Whether every part in the backdrop still stands.
    bool backdropStands() const;
    FrameLook look(int width, int height) const;
    void drawBatch(const MeshItem& lead, std::size_t first, std::size_t count, int& program);
    // On a renderer that draws on the processor, the frame goes to it in parts of about this many
    // triangles (software_renderer.h): its threads draw a part while the next is prepared.
    static constexpr long kTrianglesPerPart = 2000;
    void sendInParts(long triangles);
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
    bool meshProgramReady_[kMeshPrograms] = {};  // this frame's light and view are set
    bool meshProgramBuilt_[kMeshPrograms] = {};
    void buildMeshProgram(int variant);
    Shader skyShader_, quadShader_;
    const Shader& useMeshProgram(int variant);
    GLuint skyVao_ = 0;
    GLint uRim_ = -1;
    FrameStats stats_;
    long meshVertices_ = 0;
    const Object* hidden_ = nullptr;
    View view_;
    const bool flushesInParts_;
    long trianglesUnsent_ = 0;
    float detailDepthScale_ = 1;  // the height the detail shares are for, against the picture's

    std::vector<MeshItem> opaque_, transparent_;
    StillParts still_;
    Backdrop backdrop_;
    bool backdropHolds_ = false;
    bool backdropAllowed_ = true;
    std::vector<std::uint8_t> inBackdrop_;  // by place in the still parts
    FrameLook lastLook_, backdropLook_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<std::pair<Mat4, const SpriteRenderer*>> sprites_;
    std::vector<std::pair<Vec3, const BlobShadow*>> shadows_;
    const Camera* camera_ = nullptr;
    const Light* light_ = nullptr;
    Mat4 lightWorld_;
    const Environment* environment_ = nullptr;
};

}  // namespace platform::gl
