// Exact overlap and ray tests of box, sphere and capsule volumes, placed by world matrices with
// rotation and scale. Cases sit just inside and just outside each boundary.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/physics/overlap.h"
#include "platform/physics/ray.h"

using namespace platform;

namespace {

// Builds shapes from a position, angles in degrees and a scale, and checks the overlap and ray
// functions on them directly, without a world or scene. The helpers turn the placement into a
// world matrix and that into a WorldShape, so each table row holds only numbers and the expected
// answer. Rows share no state and can be added or reordered freely. Each overlap is asked both
// ways round, and each ray expects either an entry distance or no hit.
Mat4 pose(Vec3 position, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    return Mat4::trs(position, Quat::euler(euler), scale);
}
// A cube of side 1, so before scaling its faces lie 0.5 from the centre; the distances in the
// tables build on that.
WorldShape box(Vec3 at, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    return boxShape(pose(at, euler, scale), {}, {1, 1, 1});
}
// r is the radius before scaling. The largest scale counts in all directions, so 0.5 stretched by
// 3 along one axis acts as 1.5.
WorldShape sphere(Vec3 at, float r, Vec3 scale = {1, 1, 1}) {
    return sphereShape(pose(at, {}, scale), {}, r);
}
// A box placed by `local`, then the whole arrangement turned 30 degrees about z, so that the
// world-aligned bounds of two such boxes overlap and only the exact test can part them.
WorldShape tiltedBox(Vec3 at, Vec3 euler) {
    // The 30 degree turn stands on the left, so it acts after the box's own pose and swings its
    // position round as well. The gap between two such boxes therefore stays as it was.
    return boxShape(pose({}, {0, 0, 30}) * pose(at, euler), {}, {1, 1, 1});
}
// Height 2 along local y unless rotated.
WorldShape capsule(Vec3 at, float r, Vec3 euler = {}, float height = 2) {
    // The height includes both caps: with height 2 and radius 0.5 the ends are at y = 1 and -1,
    // and the straight part runs from -0.5 to 0.5.
    return capsuleShape(pose(at, euler), {}, r, height);
}

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

// Turned by 45 degrees, a unit cube reaches 0.7071 with its edge. Against a straight box the limit
// is 0.5 + 0.7071 = 1.2071, between the 1.2 and 1.25 used here. For two crossed edges it is twice
// 0.7071, or 1.4142, between 1.40 and 1.43.
TEST(PhysicsShapes, OverlapAtTheBoundaries) {
    // The lying capsule's axis passes the box edge at 0.3 in both y and z, which is 0.424 away:
    // radius 0.4 misses and 0.45 touches. The sphere by a corner is just as far off and misses
    // with 0.4. The skew capsule lies flat 0.1 above the box top, so 0.12 touches and 0.08 does
    // not.
    const OverlapCase cases[] = {
        {"boxes face to face, just touching", box({0, 0, 0}), box({0.99f, 0, 0}), true},
        {"boxes face to face, apart", box({0, 0, 0}), box({1.01f, 0, 0}), false},
        {"box turned 45 reaches with its edge", box({0, 0, 0}), box({1.2f, 0, 0}, {0, 45, 0}), true},
        {"box turned 45 just short", box({0, 0, 0}), box({1.25f, 0, 0}, {0, 45, 0}), false},
        // Only the cross product of the two edges separates these.
        {"crossed edges touching", tiltedBox({0, 0, 0}, {45, 0, 0}), tiltedBox({0, 1.40f, 0}, {0, 0, 45}),
         true},
        {"crossed edges apart", tiltedBox({0, 0, 0}, {45, 0, 0}), tiltedBox({0, 1.43f, 0}, {0, 0, 45}),
         false},
        {"long box turned along z, sphere at its end", box({0, 0, 0}, {0, 90, 0}, {4, 1, 1}),
         sphere({0, 0, 2.4f}, 0.5f), true},
        {"long box turned along z, sphere past its end", box({0, 0, 0}, {0, 90, 0}, {4, 1, 1}),
         sphere({0, 0, 2.6f}, 0.5f), false},
        {"long box turned along z is thin along x", box({0, 0, 0}, {0, 90, 0}, {4, 1, 1}),
         sphere({2.4f, 0, 0}, 0.5f), false},
        {"sphere touching a face", box({0, 0, 0}), sphere({1.0f, 0, 0}, 0.5f), true},
        {"sphere off a face", box({0, 0, 0}), sphere({1.01f, 0, 0}, 0.5f), false},
        {"sphere by a corner, inside the bounds only", box({0, 0, 0}), sphere({0.8f, 0.8f, 0}, 0.4f), false},
        {"spheres touching", sphere({0, 0, 0}, 0.5f), sphere({0.99f, 0, 0}, 0.5f), true},
        {"spheres apart", sphere({0, 0, 0}, 0.5f), sphere({1.01f, 0, 0}, 0.5f), false},
        {"stretched sphere takes its largest axis", sphere({0, 0, 0}, 0.5f, {1, 3, 1}),
         sphere({1.9f, 0, 0}, 0.5f), true},
        {"capsule beside a box, touching", box({0, 0, 0}), capsule({0.7f, 0, 0}, 0.25f), true},
        {"capsule beside a box, apart", box({0, 0, 0}), capsule({0.8f, 0, 0}, 0.25f), false},
        {"thin capsule through a box", box({0, 0, 0}), capsule({0, 0, 0}, 0.01f, {}, 6), true},
        {"lying capsule over a box edge, apart", box({0, 0, 0}), capsule({0, 0.8f, 0.8f}, 0.4f, {0, 0, 90}),
         false},
        {"lying capsule over a box edge, touching", box({0, 0, 0}),
         capsule({0, 0.8f, 0.8f}, 0.45f, {0, 0, 90}), true},
        {"skew capsule over a box top, touching", box({0, 0, 0}),
         capsule({0, 0.6f, 0}, 0.12f, {90, 45, 0}, 4), true},
        {"skew capsule over a box top, apart", box({0, 0, 0}), capsule({0, 0.6f, 0}, 0.08f, {90, 45, 0}, 4),
         false},
        {"capsules side by side, touching", capsule({0, 0, 0}, 0.5f), capsule({0.99f, 0, 0}, 0.5f), true},
        {"capsules side by side, apart", capsule({0, 0, 0}, 0.5f), capsule({1.01f, 0, 0}, 0.5f), false},
        {"crossed capsules, touching", capsule({0, 0, 0}, 0.5f), capsule({0, 0, 0.9f}, 0.5f, {0, 0, 90}),
         true},
        {"crossed capsules, apart", capsule({0, 0, 0}, 0.5f), capsule({0, 0, 1.1f}, 0.5f, {0, 0, 90}), false},
        {"capsules end to end, apart", capsule({0, 0, 0}, 0.5f), capsule({0, 2.1f, 0}, 0.5f), false},
        {"capsules end to end, touching", capsule({0, 0, 0}, 0.5f), capsule({0, 1.95f, 0}, 0.5f), true},
        {"sphere on a capsule cap, touching", capsule({0, 0, 0}, 0.5f), sphere({0, 1.4f, 0}, 0.5f), true},
        {"sphere above a capsule cap", capsule({0, 0, 0}, 0.5f), sphere({0, 1.6f, 0}, 0.5f), false},
    };
    // The edge case means something only if the bounds cannot part the boxes.
    ASSERT_TRUE(boundsOverlap(tiltedBox({0, 0, 0}, {45, 0, 0}), tiltedBox({0, 1.43f, 0}, {0, 0, 45})));
    // Most rows pair two different shapes, so the swapped call checks that the answer does not
    // depend on which kind comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// The distance runs from the ray's origin to where it enters the shape; it is empty where no hit
// is expected.
struct RayCase {
    const char* name;
    Ray ray;
    WorldShape shape;
    std::optional<float> distance;
};

TEST(PhysicsShapes, RayEntryDistances) {
    // Both have length 1, so the values in the table are plain world distances.
    const Vec3 px{1, 0, 0}, my{0, -1, 0};
    // The off-axis cap: a ray at height 0.9 passes 0.4 above the cap's centre at 0.5, where the
    // surface is 0.3 from the axis (0.25 - 0.16 = 0.09), so it enters after 5 - 0.3 = 4.7. The
    // stretched box is 4 high with its top at 2, hence 3 from a start at 5. A ray that starts
    // inside a box, sphere or capsule reports no hit, not a distance of 0.
    const RayCase cases[] = {
        {"box face", {{-5, 0, 0}, px}, box({0, 0, 0}), 4.5f},
        {"box turned 45, its edge", {{-5, 0, 0}, px}, box({0, 0, 0}, {0, 45, 0}), 5 - 0.70710677f},
        {"box passed above", {{-5, 0.6f, 0}, px}, box({0, 0, 0}), std::nullopt},
        {"box behind the origin", {{5, 0, 0}, px}, box({0, 0, 0}), std::nullopt},
        {"box around the origin", {{0.2f, 0, 0}, px}, box({0, 0, 0}), std::nullopt},
        {"stretched box", {{0, 5, 0}, my}, box({0, 0, 0}, {}, {1, 4, 1}), 3.0f},
        {"sphere", {{0, 0, -5}, {0, 0, 1}}, sphere({0, 0, 0}, 1), 4.0f},
        {"sphere grazed past", {{0, 1.01f, -5}, {0, 0, 1}}, sphere({0, 0, 0}, 1), std::nullopt},
        {"stretched sphere", {{0, 0, -5}, {0, 0, 1}}, sphere({0, 0, 0}, 0.5f, {1, 2, 1}), 4.0f},
        {"sphere around the origin", {{0, 0, 0.5f}, {0, 0, 1}}, sphere({0, 0, 0}, 1), std::nullopt},
        {"capsule side", {{-5, 0, 0}, px}, capsule({0, 0, 0}, 0.5f), 4.5f},
        {"capsule top cap", {{0, 5, 0}, my}, capsule({0, 0, 0}, 0.5f), 4.0f},
        {"capsule cap, off its axis", {{-5, 0.9f, 0}, px}, capsule({0, 0, 0}, 0.5f), 4.7f},
        {"capsule passed above", {{-5, 1.01f, 0}, px}, capsule({0, 0, 0}, 0.5f), std::nullopt},
        {"lying capsule from above", {{0.3f, 5, 0}, my}, capsule({0, 0, 0}, 0.5f, {0, 0, 90}), 4.5f},
        {"capsule around the origin", {{0, 0.9f, 0}, px}, capsule({0, 0, 0}, 0.5f), std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<float> t = intersect(c.ray, c.shape);
        // Stops the test if only one side has a value. After this, t being set means the expected
        // distance is set too and can be read.
        ASSERT_EQ(t.has_value(), c.distance.has_value()) << c.name;
        if (t) {
            EXPECT_NEAR(*t, *c.distance, 1e-4f) << c.name;
        }
    }
}

}  // namespace
