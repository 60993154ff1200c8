// Exact overlap tests: each pair of kinds reduces to a distance between a point or segment and
// another volume's core, except box against box, which uses the separating-axis test.
#include "platform/physics/overlap.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

using Kind = WorldShape::Kind;

Vec3 toBoxSpace(Vec3 p, const WorldShape& box) {
    Vec3 d = p - box.center;
    return {dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
}

float comp(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// How far a box-space point lies outside the box, squared.
float localBoxDistanceSq(Vec3 p, Vec3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float excess = std::fabs(comp(p, i)) - comp(half, i);
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// Separating-axis test of two oriented boxes: the three face axes of each and the nine cross
// products of their edges.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;
    const float ea[3] = {a.half.x, a.half.y, a.half.z};
    const float eb[3] = {b.half.x, b.half.y, b.half.z};
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    Vec3 d = b.center - a.center;
    const float t[3] = {dot(d, a.axis[0]), dot(d, a.axis[1]), dot(d, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis a.axis[i] x b.axis[j].
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool withinSq(float distanceSq, float reach) {
    return distanceSq <= reach * reach;
}

}  // namespace

float pointSegmentDistanceSq(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0.0f;
    Vec3 d = p - (a + ab * t);
    return dot(d, d);
}

float segmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float kEps = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) return dot(r, r);
    if (a <= kEps) {
        t = clamp01(f / e);
    } else {
        float c = dot(d1, r);
        if (e <= kEps) {
            s = clamp01(-c / a);
        } else {
            float b = dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEps ? clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    Vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return dot(d, d);
}

float pointBoxDistanceSq(Vec3 p, const WorldShape& box) {
    return localBoxDistanceSq(toBoxSpace(p, box), box.half);
}

// The squared distance along the segment is a convex, piecewise quadratic function of the
// segment parameter; its pieces change where the segment crosses a face plane. Minimising each
// piece exactly gives the exact distance.
float segmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box) {
    Vec3 p0 = toBoxSpace(a, box);
    Vec3 dv = toBoxSpace(b, box) - p0;
    float breaks[8];
    int n = 0;
    breaks[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        float d = comp(dv, i);
        if (d == 0) continue;
        for (float plane : {comp(box.half, i), -comp(box.half, i)}) {
            float t = (plane - comp(p0, i)) / d;
            if (t > 0 && t < 1) breaks[n++] = t;
        }
    }
    breaks[n++] = 1;
    // At most eight values: an insertion sort.
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && breaks[k - 1] > breaks[k]; --k) std::swap(breaks[k - 1], breaks[k]);
    float best = localBoxDistanceSq(p0, box.half);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        float mid = 0.5f * (t0 + t1);
        // On this piece each axis is either inside its slab (no term) or beyond one face.
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            float h = comp(box.half, i), d = comp(dv, i), p = comp(p0, i);
            float at = p + d * mid;
            if (at > h || at < -h) {
                float offset = p - (at > h ? h : -h);
                qa += d * d;
                qb += 2 * offset * d;
            }
        }
        float t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t1;
        best = std::min(best, localBoxDistanceSq(p0 + dv * t, box.half));
    }
    return best;
}

bool overlaps(const WorldShape& s, const WorldShape& t) {
    if (!boundsOverlap(s, t)) return false;
    // Order the pair so that s.kind <= t.kind: Box < Sphere < Capsule.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return overlaps(t, s);
    switch (s.kind) {
        case Kind::Box:
            switch (t.kind) {
                case Kind::Box:
                    return boxesOverlap(s, t);
                case Kind::Sphere:
                    return withinSq(pointBoxDistanceSq(t.center, s), t.radius);
                case Kind::Capsule:
                    return withinSq(segmentBoxDistanceSq(t.a, t.b, s), t.radius);
            }
            break;
        case Kind::Sphere: {
            if (t.kind == Kind::Sphere) {
                Vec3 d = s.center - t.center;
                return withinSq(dot(d, d), s.radius + t.radius);
            }
            return withinSq(pointSegmentDistanceSq(s.center, t.a, t.b), s.radius + t.radius);
        }
        case Kind::Capsule:
            return withinSq(segmentSegmentDistanceSq(s.a, s.b, t.a, t.b), s.radius + t.radius);
    }
    return false;
}

}  // namespace platform
