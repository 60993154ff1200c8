// Mirrored parts through the real GL renderer, in a window: a part under a negative scale (on its
// object, in the part itself, or from a parent, as the bear's right boot is the left one
// mirrored) winds its faces the other way round on the screen, and with back faces culled it must
// still show its lit outside, not its inside or nothing. A part mirrored twice is not mirrored.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "support/fixture_view.h"
#include "support/scene_capture.h"

using namespace platform;
using namespace testing_support;

namespace {

// The Mirrors fixture (tests/fixtures/render): unit boxes in a row, all of one colour, with the
// camera and the sun both looking along +z at the boxes' fronts.

// The fixture's camera, and the middle of the face of box `path` that looks at it.
Vec3 frontOf(const FixtureView& view, const char* path) {
    return view.pixelOf(view.world.find(path)->position() - Vec3{0, 0, 0.5f});
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The mean colour of the 9 × 9 pixels around a window point.
Rgb meanAround(const Picture& p, Vec3 pixel) {
    const int cx = static_cast<int>(pixel.x), cy = static_cast<int>(pixel.y);
    int sum[3] = {0, 0, 0}, n = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += p.at(x, y)[c];
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

TEST(MirroredParts, ShowTheirLitOutsideWithBackFacesCulled) {
    TempDir dir;
    const Picture picture = captureFixtureScene("render", "Mirrors", dir, 3);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const FixtureView view("Mirrors");

    const Rgb plain = meanAround(picture, frontOf(view, "Plain"));
    // The plain box's side towards the middle of the row, which the sun does not reach.
    const Rgb shaded = meanAround(picture, view.pixelOf({-3.5f, 0, 0}));
    EXPECT_GT(plain.r, shaded.r + 60) << "the plain box's front is lit, its side in shade";
    EXPECT_GT(plain.r, plain.g);
    EXPECT_GT(plain.g, plain.b);

    // Seen from inside, a box shows the inner side of its back, which faces away from the sun;
    // not drawn at all, the sky shows. Either is far from the plain box's lit front.
    for (const char* box : {"Mirrored", "MirroredPart", "MirroredParent/Boot", "MirroredTwice"}) {
        const Rgb c = meanAround(picture, frontOf(view, box));
        EXPECT_NEAR(c.r, plain.r, 8) << box;
        EXPECT_NEAR(c.g, plain.g, 8) << box;
        EXPECT_NEAR(c.b, plain.b, 8) << box;
    }
}

}  // namespace
