// The soft drop shadow drawn as rings of quads: rasterised here point by point, its opacity must
// follow the smooth fall-off of a blurred rounded box everywhere, with no gap and no overlap, and
// leave out the middle when asked to.
#include "platform/render/gl/soft_shadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace platform;
using namespace platform::gl;

namespace {

// Distance from the edge of a rounded box around the origin (negative inside).
float roundedBoxDistance(Vec2 p, float hw, float hh, float r) {
    const float qx = std::abs(p.x) - hw + r, qy = std::abs(p.y) - hh + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The opacity the quads give point `p` (linear across each of a quad's triangles 0-1-2 and
// 0-2-3), and how many triangles cover it.
struct Covered {
    float opacity = 0;
    int times = 0;
};

Covered rasterise(const std::vector<SoftShadowQuad>& quads, Vec2 p) {
    Covered c;
    for (const SoftShadowQuad& q : quads) {
        const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto& t : tris) {
            const Vec2 a = q.corner[t[0]], b = q.corner[t[1]], d = q.corner[t[2]];
            const float area = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
            if (std::abs(area) < 1e-6f) continue;
            const float wb = ((p.x - a.x) * (d.y - a.y) - (d.x - a.x) * (p.y - a.y)) / area;
            const float wd = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
            const float wa = 1 - wb - wd;
            const float eps = -1e-4f;
            if (wa < eps || wb < eps || wd < eps) continue;
            c.opacity = wa * q.opacity[t[0]] + wb * q.opacity[t[1]] + wd * q.opacity[t[2]];
            ++c.times;
        }
    }
    return c;
}

struct ShadowCase {
    const char* name;
    SoftShadowBox box;
};

class SoftShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST(SoftShadowOpacity, FallsSmoothlyFromFullToNoneAcrossTheEdge) {
    EXPECT_FLOAT_EQ(softShadowOpacity(-10, 5), 1.0f);
    EXPECT_FLOAT_EQ(softShadowOpacity(-5, 5), 1.0f);
    EXPECT_FLOAT_EQ(softShadowOpacity(0, 5), 0.5f);
    EXPECT_NEAR(softShadowOpacity(2.5f, 5), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(softShadowOpacity(5, 5), 0.0f);
    EXPECT_FLOAT_EQ(softShadowOpacity(0.5f, 0), 0.0f);
}

TEST_P(SoftShadow, FollowsTheBlurredRoundedBoxWithNoGapOrOverlap) {
    const SoftShadowBox& b = GetParam().box;
    std::vector<SoftShadowQuad> quads;
    softShadowQuads(b, true, quads);
    const float radius = std::min({std::max(b.radius, b.blur), b.halfWidth, b.halfHeight});
    int inside = 0;
    for (float y = -b.halfHeight - 2 * b.blur; y <= b.halfHeight + 2 * b.blur; y += 1.37f) {
        for (float x = -b.halfWidth - 2 * b.blur; x <= b.halfWidth + 2 * b.blur; x += 1.37f) {
            const Vec2 p{b.centre.x + x, b.centre.y + y};
            const float distance = roundedBoxDistance({x, y}, b.halfWidth, b.halfHeight, radius);
            const Covered c = rasterise(quads, p);
            if (distance > b.blur + 0.5f) {
                EXPECT_EQ(c.times, 0) << "outside the shadow at " << x << ", " << y;
                continue;
            }
            if (distance > b.blur - 1.0f) continue;  // the outer rim, where the arcs' chords cut in
            ++inside;
            ASSERT_GE(c.times, 1) << "a gap at " << x << ", " << y;
            EXPECT_NEAR(c.opacity, softShadowOpacity(distance, b.blur), 0.09f) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(inside, 100);
}

TEST_P(SoftShadow, LeavesOutTheFullMiddleWhenAskedTo) {
    const SoftShadowBox& b = GetParam().box;
    std::vector<SoftShadowQuad> quads;
    softShadowQuads(b, false, quads);
    const float radius = std::min({std::max(b.radius, b.blur), b.halfWidth, b.halfHeight});
    for (float y = -b.halfHeight; y <= b.halfHeight; y += 1.37f) {
        for (float x = -b.halfWidth; x <= b.halfWidth; x += 1.37f) {
            if (roundedBoxDistance({x, y}, b.halfWidth, b.halfHeight, radius) < -b.blur - 0.5f) {
                EXPECT_EQ(rasterise(quads, {b.centre.x + x, b.centre.y + y}).times, 0) << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SoftShadow,
                         ::testing::Values(ShadowCase{"Panel", {{200, 150}, 160, 120, 38, 18}},
                                           ShadowCase{"Button", {{-40, 10}, 140, 42, 32, 10}},
                                           ShadowCase{"SharpCorners", {{0, 0}, 50, 30, 0, 6}},
                                           ShadowCase{"Badge", {{5, 5}, 21, 21, 28, 6}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
