// Every primitive's triangles wind the same way: their face normal points out, along the vertex
// normals, so back-face culling keeps the outside of every shape.
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"

using namespace platform;

TEST(PrimitiveMesh, TrianglesFaceOutwards) {
    for (const auto& [name, shape] : shapeNames()) {
        const MeshData& m = primitiveMesh(shape);
        ASSERT_FALSE(m.indices.empty()) << name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        int wrong = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex& a = m.vertices[m.indices[i]];
            const Vertex& b = m.vertices[m.indices[i + 1]];
            const Vertex& c = m.vertices[m.indices[i + 2]];
            Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
            Vec3 face = cross(pb - pa, pc - pa);
            if (length(face) < 1e-9f) continue;  // degenerate triangles at a pole
            Vec3 n{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
            if (dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name << ": triangles facing inwards";
    }
}
