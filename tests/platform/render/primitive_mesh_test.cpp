// Every primitive's triangles wind the same way at every level of detail: their face normal points
// out, along the vertex normals, so back-face culling keeps the outside of every shape. None of
// them is a sliver without area (as the quads at a sphere's poles would make), which a renderer
// pays for and never shows.
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "platform/core/math.h"

using namespace platform;

namespace {

constexpr std::array kDetails{MeshDetail::Full, MeshDetail::Medium, MeshDetail::Coarse,
                              MeshDetail::Tiny, MeshDetail::Speck,  MeshDetail::Dot};

// A vertex's place, rounded so that the copies a ring's seam and a pole keep for their texture
// coordinates count as one point.
std::array<long, 3> place(const Vertex& v) {
    return {std::lround(v.px * 1e4f), std::lround(v.py * 1e4f), std::lround(v.pz * 1e4f)};
}

}  // namespace

TEST(PrimitiveMesh, EveryTriangleHasAnAreaAndFacesOutwards) {
    for (MeshDetail detail : kDetails)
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
    for (Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone, Shape::Torus, Shape::Disc,
                        Shape::Band}) {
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

// Rings of different counts are joined triangle by triangle; a join that skips a step or doubles
// one leaves a hole or an overlap. On a closed surface every edge between two points is crossed
// by exactly two triangles, once each way.
TEST(PrimitiveMesh, RoundShapesAreClosedWithoutHolesOrOverlaps) {
    for (MeshDetail detail : kDetails)
        for (Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone}) {
            SCOPED_TRACE(static_cast<int>(detail));
            const MeshData& m = primitiveMesh(shape, detail);
            std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
            for (std::size_t i = 0; i < m.indices.size(); i += 3)
                for (int k = 0; k < 3; ++k)
                    ++edges[{place(m.vertices[m.indices[i + k]]),
                             place(m.vertices[m.indices[i + (k + 1) % 3]])}];
            int open = 0, doubled = 0;
            for (const auto& [edge, count] : edges) {
                if (count > 1) ++doubled;
                auto back = edges.find({edge.second, edge.first});
                if (back == edges.end() || back->second != count) ++open;
            }
            EXPECT_EQ(open, 0) << static_cast<int>(shape) << ": edges with no triangle on their other side";
            EXPECT_EQ(doubled, 0) << static_cast<int>(shape)
                                  << ": edges that two triangles cross the same way";
        }
}

// Rings nearer a pole are shorter and get fewer segments, so that no triangles are spent on the
// thin slivers that segments of the waist's count make there: a sphere's edges are all of about
// one length, as its rings are as far apart as its waist's vertices.
TEST(PrimitiveMesh, ASpheresTrianglesAreAsWideNearItsPolesAsAtItsWaist) {
    for (MeshDetail detail : kDetails) {
        const MeshData& m = primitiveMesh(Shape::Sphere, detail);
        float shortest = 1e9f, longest = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const Vertex& a = m.vertices[m.indices[i + k]];
                const Vertex& b = m.vertices[m.indices[i + (k + 1) % 3]];
                const float l = length(Vec3{a.px - b.px, a.py - b.py, a.pz - b.pz});
                shortest = std::min(shortest, l), longest = std::max(longest, l);
            }
        EXPECT_GT(shortest, 0.5f * longest) << static_cast<int>(detail);
    }
}
