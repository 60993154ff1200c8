// How finely a part is divided: by its size against its depth, and for the shapes turned about an
// axis, by their thickness across it rather than their length.
#include "platform/render/gl/part_detail.h"

#include <gtest/gtest.h>

namespace {

using platform::Mat4;
using platform::MeshDetail;
using platform::Quat;
using platform::Shape;
using platform::Vec3;
using platform::gl::partDetail;
using platform::gl::PartMotion;

TEST(PartDetail, GoesBySizeAgainstDepthByThicknessForShapesTurnedAboutAnAxisAndCoarserOnFigures) {
    const struct {
        const char* what;
        Shape shape;
        // For a capsule, cylinder or cone, x and z are the thickness across the axis and y the
        // length, so the handle counts as 0.05, not 2. A sphere goes by its largest side.
        Vec3 scale;
        // Euler angles; the arm's quarter turn about z must leave its level at Tiny, so thickness
        // has to be taken along the part's own axes.
        Vec3 turn;
        float depth;
        MeshDetail expected;
        // Stays last with a default, so that rows leaving it out are Still.
        PartMotion motion = PartMotion::Still;
    } cases[] = {
        {"a small ball", Shape::Sphere, {0.1f, 0.1f, 0.1f}, {}, 10, MeshDetail::Tiny},
        {"the ball twice as far", Shape::Sphere, {0.1f, 0.1f, 0.1f}, {}, 20, MeshDetail::Speck},
        {"the small ball on a figure, which moves",
         Shape::Sphere,
         {0.1f, 0.1f, 0.1f},
         {},
         10,
         MeshDetail::Speck,
         PartMotion::Animated},
        {"a figure's ball large on the screen",
         Shape::Sphere,
         {2, 2, 2},
         {},
         10,
         MeshDetail::Full,
         PartMotion::Animated},
        {"a ball drawn out long, whose rings run along its length",
         Shape::Sphere,
         {0.1f, 1, 0.1f},
         {},
         10,
         MeshDetail::Full},
        {"a long thin arm", Shape::Capsule, {0.1f, 1, 0.1f}, {}, 10, MeshDetail::Tiny},
        {"the arm lying on its side", Shape::Capsule, {0.1f, 1, 0.1f}, {0, 0, 90}, 10, MeshDetail::Tiny},
        {"a pitchfork's handle", Shape::Cylinder, {0.05f, 2, 0.05f}, {}, 10, MeshDetail::Speck},
        {"a hat's wide flat brim", Shape::Cylinder, {1, 0.02f, 1}, {}, 10, MeshDetail::Full},
        {"a tall thin spike", Shape::Cone, {0.02f, 1, 0.02f}, {}, 10, MeshDetail::Dot},
        {"a mark on the ground", Shape::Disc, {0.5f, 1, 0.5f}, {}, 10, MeshDetail::Medium},
        {"a box, the same at every level", Shape::Box, {0.1f, 0.1f, 0.1f}, {}, 10, MeshDetail::Tiny},
    };
    for (const auto& c : cases) {
        // The position is the same in every row, even the one at depth 20: the level must follow
        // the depth passed in, not the matrix's translation.
        const Mat4 model = Mat4::trs({3, 1, 10}, Quat::euler(c.turn), c.scale);
        EXPECT_EQ(partDetail(c.shape, model, c.depth, c.motion), c.expected) << c.what;
    }
}

}  // namespace
