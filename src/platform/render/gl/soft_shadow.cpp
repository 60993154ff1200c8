#include "platform/render/gl/soft_shadow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::gl {

namespace {

constexpr int kArcSteps = 5;                            // segments of each quarter circle
constexpr int kPointsPerOutline = 4 * (kArcSteps + 1);  // corners' arcs, ends included
constexpr std::array<float, 5> kOutlineSteps = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};  // × blur

// The point `i` of the outline `offset` pixels outside the box's edge, clockwise on the screen
// (y down) from the top-right corner.
Vec2 outlinePoint(const SoftShadowBox& b, float radius, float offset, int i) {
    const int corner = i / (kArcSteps + 1), step = i % (kArcSteps + 1);
    // Corner centres and the angle each arc starts at: top right, bottom right, bottom left, top left.
    const float sx[4] = {1, 1, -1, -1}, sy[4] = {-1, 1, 1, -1};
    const float start[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float a = start[corner] + kPi / 2 * static_cast<float>(step) / kArcSteps;
    const float r = std::max(radius + offset, 0.0f);
    return {b.centre.x + sx[corner] * (b.halfWidth - radius) + r * std::cos(a),
            b.centre.y + sy[corner] * (b.halfHeight - radius) + r * std::sin(a)};
}

}  // namespace

float softShadowOpacity(float distance, float blur) {
    if (blur <= 0) return distance <= 0 ? 1.0f : 0.0f;
    const float t = std::clamp((distance + blur) / (2 * blur), 0.0f, 1.0f);
    return 1.0f - t * t * (3 - 2 * t);
}

void softShadowQuads(const SoftShadowBox& box, bool withMiddle, std::vector<SoftShadowQuad>& out) {
    out.clear();
    const float blur = std::max(box.blur, 0.0f);
    // The shadow's corners round at least as much as the blur, so the innermost outline is still
    // a rounded box; never more than the box's half size.
    const float radius = std::min({std::max(box.radius, blur), box.halfWidth, box.halfHeight});
    if (box.halfWidth <= 0 || box.halfHeight <= 0) return;
    for (std::size_t ring = 0; ring + 1 < kOutlineSteps.size(); ++ring) {
        const float in = kOutlineSteps[ring] * blur, outside = kOutlineSteps[ring + 1] * blur;
        const float aIn = softShadowOpacity(in, blur), aOut = softShadowOpacity(outside, blur);
        for (int i = 0; i < kPointsPerOutline; ++i) {
            const int next = (i + 1) % kPointsPerOutline;
            out.push_back({{outlinePoint(box, radius, in, i), outlinePoint(box, radius, outside, i),
                            outlinePoint(box, radius, outside, next), outlinePoint(box, radius, in, next)},
                           {aIn, aOut, aOut, aIn}});
        }
    }
    if (!withMiddle) return;
    // The middle, inside the innermost outline, as a fan of quads from the centre (each a
    // triangle with its last corner repeated).
    const float in = kOutlineSteps.front() * blur, a = softShadowOpacity(in, blur);
    for (int i = 0; i < kPointsPerOutline; ++i) {
        const int next = (i + 1) % kPointsPerOutline;
        const Vec2 p = outlinePoint(box, radius, in, i), q = outlinePoint(box, radius, in, next);
        out.push_back({{box.centre, p, q, q}, {a, a, a, a}});
    }
}

}  // namespace platform::gl
