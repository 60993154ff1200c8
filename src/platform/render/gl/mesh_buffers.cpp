/*
 * Puts vertices and 16-bit indices into GL buffers and draws them as triangles. The primitive
 * meshes are uploaded once per shape and detail, each with a vertex array that remembers its
 * layout. The stream buffer instead gathers quads in a vector on the CPU, sends them at each draw
 * and empties the vector; its index pattern is the same for any quads, so it is rebuilt only when
 * the capacity grows.
 */
#include "platform/render/gl/mesh_buffers.h"

#include <cstddef>

namespace platform::gl {

MeshBuffers::MeshBuffers() {
    for (int d = 0; d < kMeshDetails; ++d)
        for (int i = 0; i < kShapeCount; ++i)
            upload(primitiveMesh(static_cast<Shape>(i), static_cast<MeshDetail>(d)), meshes_[d][i]);
    // Unbinds the last mesh's vertex array, which would otherwise record any index buffer bound
    // later as its own.
    glBindVertexArray(0);
}

void MeshBuffers::upload(const MeshData& data, GpuMesh& m) {
    {
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        // The index buffer binding belongs to the bound vertex array, so this must come after the
        // array is bound; draw() then needs to bind nothing else.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
}

MeshBuffers::~MeshBuffers() {
    for (auto& detail : meshes_)
        for (GpuMesh& m : detail) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            glDeleteVertexArrays(1, &m.vao);
        }
}

void MeshBuffers::draw(Shape shape, MeshDetail detail) const {
    const GpuMesh& m = mesh(shape, detail);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

StreamBuffer::StreamBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    vertices_.reserve(4096);
    ensureCapacity(1024);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Grows to twice what is asked, so that slowly rising counts do not rebuild the indices each time:
// the constructor's 1024 gives room for 2048, and a batch of 2049 then gives 4098.
void StreamBuffer::ensureCapacity(std::size_t quads) {
    if (quads <= capacityQuads_) return;
    capacityQuads_ = quads * 2;
    std::vector<std::uint16_t> idx;
    idx.reserve(capacityQuads_ * 6);
    // Stops where a quad's last corner would no longer fit 16 bits: quad 16383 uses vertices 65532
    // to 65535, the last that can be numbered.
    for (std::size_t q = 0; q < capacityQuads_ && q * 4 + 3 < 65536; ++q) {
        auto b = static_cast<std::uint16_t>(q * 4);
        // Corners 0, 1, 2 and 0, 2, 3 share the diagonal from 0 to 2, so a quad's four vertices
        // must be written in order around its edge.
        idx.insert(idx.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                               static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityQuads_ * 4 * sizeof(StreamVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint16_t)),
                 idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, r)));
    glBindVertexArray(0);
}

std::size_t StreamBuffer::drawQuads() {
    std::size_t quads = vertices_.size() / 4;
    if (quads == 0) return 0;
    // 16000 quads take 64000 vertices, within the 65536 that the indices reach. Quads past that
    // are not drawn, and the clear below drops them too.
    if (quads > 16000) quads = 16000;  // 16-bit indices
    // Needed for the indices; the vertex storage is replaced just below at the batch's exact size.
    ensureCapacity(quads);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage (orphaning), so the last batch's draw need not finish first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(StreamVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    // Keeps the vector's memory, so the next batch can fill it without allocating.
    vertices_.clear();
    return quads;
}

}  // namespace platform::gl
