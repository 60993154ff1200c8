// Vertex data of the procedural primitives (positions, normals, texture coordinates).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/shape.h"

namespace platform {

struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

inline constexpr int kShapeCount = 10;

// How finely round shapes are divided: in full, or coarse for parts that stand small on the
// screen, where the facets cannot be told apart but every vertex still costs.
// Full for parts large on the screen, Medium (two thirds of the segments around, under half the
// vertices of a sphere) for middling ones, Coarse (half the segments) for small ones, Tiny (a third)
// for the eyes, flowers and far leaves that stand a few pixels across, Speck (a quarter) for those
// that stand less than five, Dot (a sixth: a sphere of eight faces) for those under three.
enum class MeshDetail { Full, Medium, Coarse, Tiny, Speck, Dot };
constexpr int kMeshDetails = 6;

// Built once per shape and detail and kept for the run.
const MeshData& primitiveMesh(Shape shape, MeshDetail detail = MeshDetail::Full);

}  // namespace platform
