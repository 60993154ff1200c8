// Which of a frame's mesh parts stand exactly as they stood in the frame before.
//
// The parts are listed in the order a frame collects them, which stays the same while nothing
// joins or leaves; a part is still when the last frame listed the very same part (matrix, colour,
// material, shape) at its place. A frame that lists another number of parts has none still.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/shape.h"

namespace platform::gl {

class StillParts {
public:
    StillParts();
    // Starts a frame's list; the last one becomes the frame before.
    void beginFrame();
    // Lists a part; returns its place in this frame's list.
    std::uint32_t add(const Mat4& model, Color color, const Material* material, Shape shape);
    // Whether the part at `place` in this frame's list stood there unchanged in the last frame.
    bool still(std::uint32_t place) const;
    std::size_t size() const { return current_.size(); }

private:
    struct Record {
        float model[16];
        float color[4];
        const Material* material;
        float rim;
        int shape;
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> current_, last_;
};

}  // namespace platform::gl
