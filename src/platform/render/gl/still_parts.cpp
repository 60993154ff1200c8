/*
 * Compares this frame's part records with the last frame's, place by place. A frame calls
 * beginFrame, then add for its parts, and asks still only after the last add, because the lists'
 * lengths must match first.
 */
#include "platform/render/gl/still_parts.h"

#include <algorithm>

namespace platform::gl {

StillParts::StillParts() {
    current_.reserve(1024);
    last_.reserve(1024);
}

void StillParts::beginFrame() {
    std::swap(current_, last_);
    current_.clear();
}

std::uint32_t StillParts::add(const Mat4& model, Color color, const Material* material, Shape shape) {
    Record r{};
    std::copy(std::begin(model.m), std::end(model.m), r.model);
    r.color[0] = color.r, r.color[1] = color.g, r.color[2] = color.b, r.color[3] = color.a;
    r.material = material;
    // Kept by value: the material is compared by pointer, which misses a rim edited in place.
    r.rim = material ? material->rim : 0.0f;
    r.shape = static_cast<int>(shape);
    current_.push_back(r);
    return static_cast<std::uint32_t>(current_.size() - 1);
}

bool StillParts::still(std::uint32_t place) const {
    return current_.size() == last_.size() && place < current_.size() && current_[place] == last_[place];
}

}  // namespace platform::gl
