#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace platform {

namespace {

// Around a round shape and from pole to pole of a sphere, at each level of detail: as many degrees
// between rings as between segments, so that a sphere's outline is as true seen from any side.
struct Tessellation {
    int segments, rings;
};
constexpr Tessellation kFull{24, 12};
constexpr Tessellation kMedium{16, 8};
constexpr Tessellation kCoarse{12, 6};
constexpr Tessellation kTiny{8, 4};
constexpr Tessellation kSpeck{6, 3};
constexpr Tessellation kDot{4, 2};

void addVertex(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
    m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

void addQuadIndices(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    // Counter-clockwise seen from outside in our left-handed world is clockwise in GL's; the
    // renderer culls with that in mind. Triangles a-b-c and a-c-d.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes spanning the face, chosen so that (u × v) points along n.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = cross(n, u);
        auto base = static_cast<std::uint16_t>(m.vertices.size());
        Vec3 c = n * 0.5f;
        addVertex(m, c - u * 0.5f - v * 0.5f, n, 0, 0);
        addVertex(m, c + u * 0.5f - v * 0.5f, n, 1, 0);
        addVertex(m, c + u * 0.5f + v * 0.5f, n, 1, 1);
        addVertex(m, c - u * 0.5f + v * 0.5f, n, 0, 1);
        addQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A surface of revolution around y: profile points (radius, height) with their normals.
struct ProfilePoint {
    float r, y, nr, ny;
};

// How many segments a ring of the profile gets: as many as its radius needs for the spacing the
// widest ring has, so that the triangles near a sphere's poles are as wide as those at its waist
// instead of ever thinner slivers (a UV sphere spends a third of its triangles there for nothing
// the eye can see). A pole, a point on the axis, has one vertex per triangle of its fan.
std::vector<int> ringSegments(const std::vector<ProfilePoint>& profile, int segments) {
    float widest = 0;
    for (const ProfilePoint& p : profile) widest = std::max(widest, p.r);
    std::vector<int> counts(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i)
        if (profile[i].r > 0)
            counts[i] = std::max(3, static_cast<int>(std::lround(segments * profile[i].r / widest)));
    for (std::size_t i = 0; i < profile.size(); ++i)
        if (profile[i].r == 0) counts[i] = i + 1 < profile.size() ? counts[i + 1] : counts[i - 1];
    return counts;
}

// Joins two neighbouring rings of `lower` and `upper` segments (each with a last vertex that
// closes the ring on the first one's place) by walking round both at once and always stepping
// the ring whose next vertex comes first; two rings of the same count make a quad per segment.
// A pole's own side of a triangle would have no length, so those are left out.
void joinRings(MeshData& m, std::uint16_t lower, int lowerCount, bool lowerPole, std::uint16_t upper,
               int upperCount, bool upperPole) {
    int i = 0, j = 0;
    while (i < lowerCount || j < upperCount) {
        const bool stepUpper =
            i == lowerCount || (j < upperCount && (j + 1) * lowerCount <= (i + 1) * upperCount);
        const auto lo = static_cast<std::uint16_t>(lower + i), hi = static_cast<std::uint16_t>(upper + j);
        if (stepUpper) {
            if (!upperPole) m.indices.insert(m.indices.end(), {lo, hi, static_cast<std::uint16_t>(hi + 1)});
            ++j;
        } else {
            if (!lowerPole) m.indices.insert(m.indices.end(), {lo, hi, static_cast<std::uint16_t>(lo + 1)});
            ++i;
        }
    }
}

MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData m;
    const std::vector<int> counts = ringSegments(profile, segments);
    std::vector<std::uint16_t> firsts;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        const int n = counts[i];
        // A pole's vertices sit between its neighbour ring's, each the tip of one triangle (the
        // join uses the first n at the bottom pole and the last n at the top one).
        const float shift = p.r > 0 ? 0.0f : i + 1 < profile.size() ? 0.5f : -0.5f;
        firsts.push_back(static_cast<std::uint16_t>(m.vertices.size()));
        for (int s = 0; s <= n; ++s) {
            const float turn = (static_cast<float>(s) + shift) / static_cast<float>(n);
            const float a = 2 * kPi * turn;
            const float ca = std::cos(a), sa = std::sin(a);
            addVertex(m, {p.r * ca, p.y, p.r * sa}, normalized(Vec3{p.nr * ca, p.ny, p.nr * sa}), turn,
                      static_cast<float>(i) / static_cast<float>(profile.size() - 1));
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        joinRings(m, firsts[i], counts[i], profile[i].r == 0, firsts[i + 1], counts[i + 1],
                  profile[i + 1].r == 0);
    return m;
}

std::vector<ProfilePoint> sphereProfile(float radius, float centerY, float fromAngle, float toAngle,
                                        int rings) {
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        float t = fromAngle +
                  (toAngle - fromAngle) * static_cast<float>(i) / rings;  // 0 bottom pole .. pi top pole
        float nr = std::sin(t), ny = -std::cos(t);
        if (std::fabs(nr) < 1e-4f) nr = 0;  // exactly on the axis at a pole
        p.push_back({radius * nr, centerY + radius * ny, nr, ny});
    }
    return p;
}

MeshData capsule(Tessellation t) {
    // Each end is half a sphere: half its rings, the odd one going to both.
    const int ringsPerEnd = (t.rings + 1) / 2;
    auto bottom = sphereProfile(0.5f, -0.5f, 0, kPi / 2, ringsPerEnd);
    auto top = sphereProfile(0.5f, 0.5f, kPi / 2, kPi, ringsPerEnd);
    bottom.insert(bottom.end(), top.begin(), top.end());
    return revolve(bottom, t.segments);
}

// A flat round cap of radius r at height y, facing up (ny 1) or down (ny -1).
void addCap(MeshData& m, float r, float y, float ny, int segments) {
    if (r <= 0) return;
    auto center = static_cast<std::uint16_t>(m.vertices.size());
    addVertex(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / segments;
        addVertex(m, {r * std::cos(a), y, r * std::sin(a)}, {0, ny, 0}, 0.5f + 0.5f * std::cos(a),
                  0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < segments; ++s) {
        auto a = static_cast<std::uint16_t>(center + 1 + s);
        auto b = static_cast<std::uint16_t>(a + 1);
        if (ny > 0)
            m.indices.insert(m.indices.end(), {center, b, a});
        else
            m.indices.insert(m.indices.end(), {center, a, b});
    }
}

MeshData cylinderSide(float rBottom, float rTop, float yBottom, float yTop, int segments) {
    float slope = (rBottom - rTop) / (yTop - yBottom);
    return revolve({{rBottom, yBottom, 1, slope}, {rTop, yTop, 1, slope}}, segments);
}

MeshData cylinder(float rBottom, float rTop, float yBottom, float yTop, int segments) {
    // Side, then flat caps with their own normals.
    MeshData m = cylinderSide(rBottom, rTop, yBottom, yTop, segments);
    addCap(m, rBottom, yBottom, -1, segments);
    addCap(m, rTop, yTop, 1, segments);
    return m;
}

MeshData disc(int segments) {
    MeshData m;
    addCap(m, 0.5f, 0, 1, segments);
    return m;
}

MeshData plane(bool quad) {
    MeshData m;
    if (quad) {
        Vec3 n{0, 0, -1};
        addVertex(m, {-0.5f, -0.5f, 0}, n, 0, 0);
        addVertex(m, {0.5f, -0.5f, 0}, n, 1, 0);
        addVertex(m, {0.5f, 0.5f, 0}, n, 1, 1);
        addVertex(m, {-0.5f, 0.5f, 0}, n, 0, 1);
        addQuadIndices(m, 0, 3, 2, 1);
    } else {
        Vec3 n{0, 1, 0};
        addVertex(m, {-0.5f, 0, -0.5f}, n, 0, 0);
        addVertex(m, {0.5f, 0, -0.5f}, n, 1, 0);
        addVertex(m, {0.5f, 0, 0.5f}, n, 1, 1);
        addVertex(m, {-0.5f, 0, 0.5f}, n, 0, 1);
        addQuadIndices(m, 0, 3, 2, 1);
    }
    return m;
}

MeshData torus(int segments) {
    // Ring of major radius 0.4 and tube radius 0.1 in the x-z plane.
    MeshData m;
    const float R = 0.4f, r = 0.1f;
    const int tube = std::max(3, segments / 2);  // two would flatten the tube into a ribbon
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / segments;
        for (int j = 0; j <= tube; ++j) {
            float b = 2 * kPi * static_cast<float>(j) / tube;
            Vec3 n{std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)};
            Vec3 p{(R + r * std::cos(b)) * std::cos(a), r * std::sin(b), (R + r * std::cos(b)) * std::sin(a)};
            addVertex(m, p, n, static_cast<float>(i) / segments, static_cast<float>(j) / tube);
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < tube; ++j) {
            auto a = static_cast<std::uint16_t>(i * (tube + 1) + j);
            auto b = static_cast<std::uint16_t>(a + tube + 1);
            addQuadIndices(m, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), b);
        }
    return m;
}

MeshData build(Shape s, Tessellation t) {
    switch (s) {
        case Shape::Box:
            return box();
        case Shape::Sphere:
            return revolve(sphereProfile(0.5f, 0, 0, kPi, t.rings), t.segments);
        case Shape::Capsule:
            return capsule(t);
        case Shape::Cylinder:
            return cylinder(0.5f, 0.5f, -1, 1, t.segments);
        case Shape::Cone:
            return cylinder(0.5f, 0.0f, -0.5f, 0.5f, t.segments);
        case Shape::Plane:
            return plane(false);
        case Shape::Quad:
            return plane(true);
        case Shape::Torus:
            return torus(t.segments);
        case Shape::Disc:
            return disc(t.segments);
        case Shape::Band:
            return cylinderSide(0.5f, 0.5f, -1, 1, t.segments);
    }
    return box();
}

std::array<MeshData, kShapeCount> buildAll(Tessellation t) {
    std::array<MeshData, kShapeCount> meshes;
    for (int i = 0; i < kShapeCount; ++i)
        meshes[static_cast<std::size_t>(i)] = build(static_cast<Shape>(i), t);
    return meshes;
}

}  // namespace

const MeshData& primitiveMesh(Shape shape, MeshDetail detail) {
    static const std::array<std::array<MeshData, kShapeCount>, kMeshDetails> meshes = {
        buildAll(kFull), buildAll(kMedium), buildAll(kCoarse), buildAll(kTiny), buildAll(kSpeck),
        buildAll(kDot)};
    return meshes[static_cast<std::size_t>(detail)][static_cast<std::size_t>(shape)];
}

}  // namespace platform
