// Rounded corners painted once into masks: the coverage must be that of the rounded box's edge and
// outline, each texel must hold the point the texture lookups take it for, and the masks must
// pack into their texture without overlapping until it is full.
#include "platform/render/gl/corner_masks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform::gl;

namespace {

TEST(CornerCoverage, FollowsTheArcTheStraightEdgesAndTheOutline) {
    // Radius 10 with an outline 3 wide; `ex`, `ey` pixels in from the two edges.
    const float inset45 = 10.0f - 10.0f / std::sqrt(2.0f);  // where the arc crosses the diagonal
    struct Case {
        const char* where;
        float ex, ey;
        float edgeMin, edgeMax, outlineMin, outlineMax;
    } cases[] = {
        {"outside the arc, in the very corner", 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"on the arc", inset45, inset45, 0.45f, 0.55f, 0.9f, 1.0f},
        {"half a pixel in from a straight edge", 0.5f, 30.0f, 0.85f, 0.95f, 1.0f, 1.0f},
        {"the same from the other edge", 30.0f, 0.5f, 0.85f, 0.95f, 1.0f, 1.0f},
        {"in the outline", 1.5f, 30.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {"past the outline's inner side", 5.0f, 30.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {"deep inside the corner", 12.0f, 12.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const CornerCoverage got = cornerCoverage(c.ex, c.ey, 10.0f, 3.0f);
        EXPECT_GE(got.edge, c.edgeMin) << c.where;
        EXPECT_LE(got.edge, c.edgeMax) << c.where;
        EXPECT_GE(got.outline, c.outlineMin) << c.where;
        EXPECT_LE(got.outline, c.outlineMax) << c.where;
    }
    EXPECT_EQ(cornerCoverage(1.5f, 30.0f, 10.0f, 0.0f).outline, 0.0f) << "no outline, no outline share";
}

TEST(CornerMask, EachTexelHoldsThePointHalfAPixelBeforeIt) {
    const float radius = 8.0f, outline = 2.0f;
    const int size = static_cast<int>(std::ceil(cornerReach(radius, outline))) + 2;
    std::vector<unsigned char> texels;
    paintCornerMask(radius, outline, size, texels);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(size * size * 2));
    for (int j : {0, 1, 3, size - 1})
        for (int i : {0, 1, 2, 5, size - 1}) {
            const CornerCoverage want = cornerCoverage(i - 0.5f, j - 0.5f, radius, outline);
            const std::size_t at = (static_cast<std::size_t>(j) * size + i) * 2;
            EXPECT_NEAR(texels[at] / 255.0f, want.edge, 0.5f / 255) << i << "," << j;
            EXPECT_NEAR(texels[at + 1] / 255.0f, want.outline, 0.5f / 255) << i << "," << j;
        }
    // The far row and column lie past the arc: the straight edge's profile, which the edges
    // between the corners read.
    const std::size_t farColumn = (static_cast<std::size_t>(size - 1) * size + 1) * 2;
    EXPECT_NEAR(texels[farColumn] / 255.0f, cornerCoverage(0.5f, 1000.0f, radius, outline).edge, 0.5f / 255);
}

TEST(ShelfPacker, PacksRowsWithoutOverlapUntilFullAndStartsOverWhenCleared) {
    ShelfPacker packer(100);
    struct Box {
        int w, h;
        bool fits;
        int x, y;
    } boxes[] = {
        {40, 30, true, 0, 0},   {40, 20, true, 40, 0},
        {30, 10, true, 0, 30},  // no room left in the row: the next, under its tallest
        {50, 50, true, 30, 30}, {30, 30, false, 0, 0},  // a row under that one would end past the bottom
        {101, 1, false, 0, 0},                          // wider than the square
        {20, 20, true, 0, 80},                          // what still fits goes in the last row
    };
    for (const Box& b : boxes) {
        const auto at = packer.place(b.w, b.h);
        ASSERT_EQ(at.has_value(), b.fits) << b.w << "x" << b.h;
        if (!b.fits) continue;
        EXPECT_EQ(at->x, b.x) << b.w << "x" << b.h;
        EXPECT_EQ(at->y, b.y) << b.w << "x" << b.h;
    }
    packer.clear();
    const auto again = packer.place(100, 100);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

}  // namespace
