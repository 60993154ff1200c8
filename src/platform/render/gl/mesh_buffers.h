// GPU copies of the primitive meshes, uploaded once, and a streamed buffer for billboards.
#pragma once

#include <vector>

#include "platform/render/gl/gl.h"
#include "platform/render/primitive_mesh.h"

namespace platform::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class MeshBuffers {
public:
    MeshBuffers();
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    const GpuMesh& mesh(Shape shape, MeshDetail detail = MeshDetail::Full) const {
        return meshes_[static_cast<int>(detail)][static_cast<int>(shape)];
    }
    void draw(Shape shape, MeshDetail detail = MeshDetail::Full) const;

private:
    static void upload(const MeshData& data, GpuMesh& m);
    GpuMesh meshes_[kMeshDetails][kShapeCount];
};

// Vertices written each frame (particles, sprites, shadows): position, uv, colour.
struct StreamVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    std::vector<StreamVertex>& vertices() { return vertices_; }
    // Uploads the vertices (as quads of 4, drawn as two triangles each) and draws them.
    std::size_t drawQuads();  // the quads drawn

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t capacityQuads_ = 0;
    std::vector<StreamVertex> vertices_;
    void ensureCapacity(std::size_t quads);
};

}  // namespace platform::gl
