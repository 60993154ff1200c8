// The view's frustum as six planes, to skip parts that cannot show before they cost a draw.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace platform::gl {

class Frustum {
public:
    // The planes of a view-projection matrix (GL clip space), each normalised, facing inwards.
    static Frustum of(const Mat4& viewProjection) {
        Frustum f;
        const Mat4& m = viewProjection;
        auto row = [&](int r) {
            return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
        };
        const auto w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            const auto a = row(axis);
            for (int side = 0; side < 2; ++side) {
                std::array<float, 4>& p = f.planes_[static_cast<std::size_t>(axis * 2 + side)];
                for (int k = 0; k < 4; ++k) p[k] = side == 0 ? w[k] + a[k] : w[k] - a[k];
                float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (n > 0)
                    for (float& v : p) v /= n;
            }
        }
        return f;
    }

    // False only when a sphere at `center` of `radius` lies wholly outside one of the planes.
    bool mayShow(Vec3 center, float radius) const {
        for (const auto& p : planes_)
            if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
        return true;
    }

private:
    std::array<std::array<float, 4>, 6> planes_{};
};

// How long the part's matrix makes its local axis `c`.
inline float columnLength(const Mat4& model, int c) {
    return std::sqrt(model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                     model.at(2, c) * model.at(2, c));
}

// A radius that holds any of the unit primitives (the capsule reaches 1 along its axis) under
// the part's matrix: its longest axis.
inline float boundingRadius(const Mat4& model) {
    return std::max({columnLength(model, 0), columnLength(model, 1), columnLength(model, 2)});
}

}  // namespace platform::gl
