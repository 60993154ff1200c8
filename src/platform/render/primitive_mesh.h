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

inline constexpr int kShapeCount = 8;

// How finely round shapes are divided: in full, or coarse for parts that stand small on the
// screen, where the facets cannot be told apart but every vertex still costs.
enum class MeshDetail { Full, Coarse };

// Built once per shape and detail and kept for the run.
const MeshData& primitiveMesh(Shape shape, MeshDetail detail = MeshDetail::Full);

}  // namespace platform
