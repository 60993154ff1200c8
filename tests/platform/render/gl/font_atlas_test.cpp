// The font atlas starts a few rows tall and grows as glyphs are baked: a glyph must keep its place
// and its field when it grows, and no two glyphs may touch, or text would read the wrong fields.
#include "platform/render/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::gl;

namespace {

TEST(FontAtlas, GrowsAsGlyphsAreBakedAndKeepsEveryGlyphWhereItWas) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.ready()) << "the font files are missing";
    EXPECT_EQ(atlas.height(), FontAtlas::kFirstHeight);
    const Glyph first = atlas.glyph(false, 'A');
    ASSERT_FALSE(first.empty);
    std::vector<unsigned char> field;
    for (int y = static_cast<int>(first.v0); y < static_cast<int>(first.v1); ++y)
        for (int x = static_cast<int>(first.u0); x < static_cast<int>(first.u1); ++x)
            field.push_back(atlas.texel(x, y));

    // Latin, Greek and Cyrillic in both faces: several times what the first rows hold.
    std::vector<Glyph> baked;
    for (bool bold : {false, true})
        for (std::uint32_t cp = 0x21; cp < 0x500; ++cp) {
            const Glyph& g = atlas.glyph(bold, cp);
            if (!g.empty) baked.push_back(g);
        }
    EXPECT_GT(atlas.height(), FontAtlas::kFirstHeight);
    EXPECT_LE(atlas.height(), FontAtlas::kMaxHeight);

    const Glyph again = atlas.glyph(false, 'A');
    EXPECT_EQ(again.u0, first.u0);
    EXPECT_EQ(again.v0, first.v0);
    EXPECT_EQ(again.u1, first.u1);
    EXPECT_EQ(again.v1, first.v1);
    std::vector<unsigned char> fieldAfter;
    for (int y = static_cast<int>(first.v0); y < static_cast<int>(first.v1); ++y)
        for (int x = static_cast<int>(first.u0); x < static_cast<int>(first.u1); ++x)
            fieldAfter.push_back(atlas.texel(x, y));
    EXPECT_EQ(fieldAfter, field) << "the first glyph's field moved or changed when the atlas grew";

    // Each glyph inside the texture with a texel of zeros all round, which its edges are read
    // with: no two touching (fallbacks to "?" share its box, and each box is checked once).
    std::vector<Glyph> boxes;
    for (const Glyph& g : baked) {
        EXPECT_GE(g.u0, 1);
        EXPECT_LE(g.u1, FontAtlas::kWidth - 1);
        EXPECT_GE(g.v0, 1);
        EXPECT_LE(g.v1, atlas.height() - 1);
        bool seen = false;
        for (const Glyph& b : boxes) {
            if (b.u0 == g.u0 && b.v0 == g.v0) {
                seen = true;
                break;
            }
            const bool apart = g.u1 < b.u0 || b.u1 < g.u0 || g.v1 < b.v0 || b.v1 < g.v0;
            ASSERT_TRUE(apart) << "two glyphs touch at (" << g.u0 << ", " << g.v0 << ")";
        }
        if (!seen) boxes.push_back(g);
    }
    EXPECT_GT(boxes.size(), 500u);
}

}  // namespace
