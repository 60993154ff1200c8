// Lays out a label's UTF-8 text into glyph quads: lines broken at spaces to fit the width,
// aligned horizontally and vertically in the label's rectangle.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/gl/font_atlas.h"
#include "platform/ui/text_label.h"

namespace platform::gl {

// A glyph's box in pixels from the rectangle's top-left corner (y down), and its box in the
// atlas's texels.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct TextStyle {
    bool bold = false;
    float sizePx = 24;
    float width = 0, height = 0;  // the rectangle, in pixels
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
};

class TextLayouter {
public:
    explicit TextLayouter(FontAtlas& atlas) : atlas_(atlas) {
        codepoints_.reserve(256);
        lines_.reserve(16);
    }
    // Replaces `out` with the quads of `text` (reusing its capacity).
    void layout(std::string_view text, const TextStyle& style, std::vector<GlyphQuad>& out);

private:
    struct Line {
        std::size_t begin, end;  // code point range
        float width;
    };
    void decode(std::string_view text);
    void breakLines(const TextStyle& style, float scale);
    FontAtlas& atlas_;
    std::vector<std::uint32_t> codepoints_;
    std::vector<Line> lines_;
};

}  // namespace platform::gl
