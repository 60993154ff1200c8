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

// Built once per shape and kept for the run.
const MeshData& primitiveMesh(Shape shape);

}  // namespace platform
