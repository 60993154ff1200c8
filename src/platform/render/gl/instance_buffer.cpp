#include "platform/render/gl/instance_buffer.h"

#include <cstdint>

namespace platform::gl {

MeshInstance meshInstance(const Mat4& model, Color color) {
    MeshInstance in;
    for (int i = 0; i < 16; ++i) in.model[i] = model.m[i];
    // The cofactors of the upper 3×3 are its inverse transpose times the determinant; normals are
    // normalised after, so only the determinant's sign is kept, which turns mirrored ones back out.
    auto a = [&](int r, int c) { return model.at(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    float sign = det < 0 ? -1.0f : 1.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) in.normal[c * 3 + r] = cof[r][c] * sign;
    in.color[0] = color.r;
    in.color[1] = color.g;
    in.color[2] = color.b;
    in.color[3] = color.a;
    return in;
}

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &vbo_);
    instances_.reserve(4096);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage each time (orphaning): the draws of the last upload may still read the old
    // one, and writing into it would make the renderer wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::bindFrom(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::uintptr_t base = first * sizeof(MeshInstance);
    auto attribute = [&](GLuint location, GLint size, std::uintptr_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        attribute(kInstanceModelLocation + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c)
        attribute(kInstanceNormalLocation + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
    attribute(kInstanceColorLocation, 4, offsetof(MeshInstance, color));
}

}  // namespace platform::gl
