/*
 * Turns a label's text into placed glyph quads in passes over shared buffers: decode fills
 * codepoints_, breakLines cuts them into index ranges with widths in lines_, and layout walks
 * those ranges to emit the quads. Each pass reads what the one before left, so their order is
 * fixed. Sizes come from the atlas's metrics times one scale, the wanted size over the bake size.
 */
#include "platform/render/gl/text_layout.h"

namespace platform::gl {

void TextLayouter::decode(std::string_view s) {
    codepoints_.clear();
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // A byte that starts no sequence, or whose sequence the end of the text cuts short,
        // becomes U+FFFD and is skipped alone.
        std::uint32_t cp = 0xFFFD;
        std::size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, an é.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        }
        codepoints_.push_back(cp);
        i += n;
    }
}

void TextLayouter::breakLines(const TextStyle& st, float scale) {
    lines_.clear();
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float pen = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        std::uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            lines_.push_back({begin, i, pen});
            begin = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float adv = atlas_.glyph(st.bold, cp).advance * scale;
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = pen;
        }
        // Breaks at the last space, which belongs to neither line. With width 50 and advances of
        // 10, "abc def" overflows at e (50 + 10): the line is "abc", 30 wide, and the next starts
        // at d with pen 20. A word with no space before it on its line runs past the width
        // instead.
        if (st.wrap && pen + adv > st.width && lastSpace != SIZE_MAX && cp != ' ') {
            lines_.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            lastSpace = SIZE_MAX;
            pen = 0;
            // Measures the carried glyphs again, the current one included, so the continue must
            // skip the usual advance.
            for (std::size_t k = begin; k <= i; ++k)
                pen += atlas_.glyph(st.bold, codepoints_[k]).advance * scale;
            continue;
        }
        pen += adv;
    }
    // Pushed even when empty, so there is at least one line and the size() - 1 in layout cannot
    // wrap round.
    lines_.push_back({begin, codepoints_.size(), pen});
}

void TextLayouter::layout(std::string_view text, const TextStyle& st, std::vector<GlyphQuad>& out) {
    out.clear();
    if (!atlas_.ready() || text.empty()) return;
    const float scale = st.sizePx / FontAtlas::kBakeSize;
    // The field's padding beyond a pixel and a half from the glyph's edge shades nothing visible:
    // the quads leave it out, which spares a good share of the text's pixels.
    const float inset = std::max(0.0f, static_cast<float>(FontAtlas::kPadding) - 1.5f / scale);
    decode(text);
    breakLines(st, scale);
    const float ascent = atlas_.ascent(st.bold) * scale, descent = atlas_.descent(st.bold) * scale;
    const float lineHeight = (ascent - descent + atlas_.lineGap(st.bold) * scale) * 1.05f;
    // The last line adds only its ascent to descent, with no gap below. The descent is negative:
    // with 20, -5 and no gap, two lines take 26.25 + 25 = 51.25.
    const float textHeight = lineHeight * static_cast<float>(lines_.size() - 1) + (ascent - descent);
    float top = 0;
    if (st.valign == VAlign::Middle) top = (st.height - textHeight) * 0.5f;
    if (st.valign == VAlign::Bottom) top = st.height - textHeight;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float pen = 0;
        if (st.align == HAlign::Center) pen = (st.width - line.width) * 0.5f;
        if (st.align == HAlign::Right) pen = st.width - line.width;
        float baseline = top + ascent + lineHeight * static_cast<float>(l);
        // Reset for each line, so no kerning is applied across a break.
        std::uint32_t prev = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            std::uint32_t cp = codepoints_[i];
            if (prev) pen += atlas_.kerning(st.bold, prev, cp) * scale;
            const Glyph& g = atlas_.glyph(st.bold, cp);
            if (!g.empty)
                out.push_back({pen + (g.x0 + inset) * scale, baseline + (g.y0 + inset) * scale,
                               pen + (g.x1 - inset) * scale, baseline + (g.y1 - inset) * scale, g.u0 + inset,
                               g.v0 + inset, g.u1 - inset, g.v1 - inset});
            pen += g.advance * scale;
            prev = cp;
        }
    }
}

}  // namespace platform::gl
