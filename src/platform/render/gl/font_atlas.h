// Glyphs of the engine's font (DejaVu Sans, regular and bold, Latin and Cyrillic) as signed
// distance fields in one texture, baked on first use, so text stays sharp at every size.
//
// The font files come from the system (Debian's fonts-dejavu-core), found at run time in
// $IRONPAW_FONT_DIR, the folder found at build time, or the usual system folder.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl.h"

namespace platform::gl {

struct Glyph {
    // Texture coordinates of the glyph's box in the atlas.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Box relative to the pen on the baseline, and the advance, in atlas pixels at the bake size
    // (y down, as the font's bitmap rows run).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0;
    bool empty = true;
};

class FontAtlas {
public:
    static constexpr float kBakeSize = 40;  // glyph height the fields are made at, in atlas pixels
    static constexpr int kSize = 2048;

    FontAtlas();
    ~FontAtlas();
    bool ready() const { return faces_[0].loaded; }
    // The glyph of a code point in the regular or bold face (the box of "?" when missing).
    const Glyph& glyph(bool bold, std::uint32_t codepoint);
    float kerning(bool bold, std::uint32_t a, std::uint32_t b) const;
    // Ascent, descent (negative) and line gap at the bake size.
    float ascent(bool bold) const { return faces_[bold].ascent; }
    float descent(bool bold) const { return faces_[bold].descent; }
    float lineGap(bool bold) const { return faces_[bold].lineGap; }
    // Uploads the glyphs baked since the last call, then binds the texture to the given unit.
    void bind(GLenum unit);
    // Atlas pixels of distance that the field's 0..1 range spans either side of the edge.
    static constexpr int kPadding = 6;

private:
    struct Face {
        std::vector<unsigned char> file;
        void* info = nullptr;  // stbtt_fontinfo
        float scale = 1, ascent = 0, descent = 0, lineGap = 0;
        bool loaded = false;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    bool loadFace(Face& face, const std::string& fileName);
    Glyph bake(Face& face, std::uint32_t codepoint);

    Face faces_[2];
    // Glyphs baked since the last bind, each with a border of zeros, waiting to go up.
    struct PendingGlyph {
        int x, y, w, h;
        std::vector<unsigned char> texels;
    };
    std::vector<PendingGlyph> pending_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    GLuint texture_ = 0;
};

}  // namespace platform::gl
