// Per-instance attributes of the mesh parts drawn in one frame: each part's model matrix, its
// normal matrix and its colour, uploaded once and read by instanced draws of the shared meshes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/gl.h"

namespace platform::gl {

struct MeshInstance {
    float model[16];  // column-major
    float normal[9];  // column-major: the inverse transpose of the model's upper 3×3, up to scale
    float color[4];
};

// The attribute locations the mesh program reads the instance from (a mat4 takes four, a mat3
// three).
constexpr GLuint kInstanceModelLocation = 3, kInstanceNormalLocation = 7, kInstanceColorLocation = 10;

// The instance of a part drawn with `model` in `color`.
MeshInstance meshInstance(const Mat4& model, Color color);

class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    std::vector<MeshInstance>& instances() { return instances_; }
    // Sends the instances to the GPU; they stay there until the next upload.
    void upload();
    // Points the bound vertex array's instance attributes at the instances from `first` on.
    void bindFrom(std::size_t first) const;

private:
    GLuint vbo_ = 0;
    std::vector<MeshInstance> instances_;
};

}  // namespace platform::gl
