// Every primitive's triangles wind the same way at every level of detail: their face normal points
// out, along the vertex normals, so back-face culling keeps the outside of every shape. None of
// them is a sliver without area (as the quads at a sphere's poles would make), which a renderer
// pays for and never shows.
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"

using namespace platform;

TEST(PrimitiveMesh, EveryTriangleHasAnAreaAndFacesOutwards) {
    for (MeshDetail detail :
         {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Coarse, MeshDetail::Tiny, MeshDetail::Speck,
          MeshDetail::Dot})
        for (const auto& [name, shape] : shapeNames()) {
            SCOPED_TRACE(static_cast<int>(detail));
            const MeshData& m = primitiveMesh(shape, detail);
            ASSERT_FALSE(m.indices.empty()) << name;
            ASSERT_EQ(m.indices.size() % 3, 0u) << name;
            int wrong = 0, slivers = 0;
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const Vertex& a = m.vertices[m.indices[i]];
                const Vertex& b = m.vertices[m.indices[i + 1]];
                const Vertex& c = m.vertices[m.indices[i + 2]];
                Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
                Vec3 face = cross(pb - pa, pc - pa);
                if (length(face) < 1e-9f) {
                    ++slivers;
                    continue;
                }
                Vec3 n{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
                if (dot(face, n) <= 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << name << ": triangles facing inwards";
            EXPECT_EQ(slivers, 0) << name << ": triangles without area";
        }
}

TEST(PrimitiveMesh, EachLevelOfDetailDrawsRoundShapesWithFewerTriangles) {
    for (Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone, Shape::Torus, Shape::Disc}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const std::size_t full = primitiveMesh(shape, MeshDetail::Full).indices.size();
        const std::size_t medium = primitiveMesh(shape, MeshDetail::Medium).indices.size();
        const std::size_t coarse = primitiveMesh(shape, MeshDetail::Coarse).indices.size();
        const std::size_t tiny = primitiveMesh(shape, MeshDetail::Tiny).indices.size();
        const std::size_t speck = primitiveMesh(shape, MeshDetail::Speck).indices.size();
        const std::size_t dot = primitiveMesh(shape, MeshDetail::Dot).indices.size();
        EXPECT_LT(medium, full);
        EXPECT_LT(coarse, medium);
        EXPECT_LT(tiny, coarse);
        EXPECT_LT(speck, tiny);
        EXPECT_LT(dot, speck);
    }
}
