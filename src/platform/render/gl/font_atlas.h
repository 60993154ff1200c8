// Glyphs of the engine's font (DejaVu Sans, regular and bold, Latin and Cyrillic) as signed
// distance fields in one texture, baked on first use, so text stays sharp at every size. The
// texture is as tall as the glyphs baked so far need (a screen needs a row or two of them), twice
// as tall each time it fills, up to a square; glyphs keep their places when it grows.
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
    // The glyph's box in the atlas, in its texels (times texelScaleX() and texelScaleY(), the
    // texture's coordinates).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Box relative to the pen on the baseline, and the advance, in atlas pixels at the bake size
    // (y down, as the font's bitmap rows run).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0;
    bool empty = true;
};

class FontAtlas {
public:
    static constexpr float kBakeSize = 40;  // glyph height the fields are made at, in atlas pixels
    static constexpr int kWidth = 2048;
    static constexpr int kFirstHeight = 128;
    static constexpr int kMaxHeight = 2048;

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
    // What turns a glyph's texels into the texture's coordinates, as the texture stands now.
    float texelScaleX() const { return 1.0f / kWidth; }
    float texelScaleY() const { return 1.0f / static_cast<float>(height_); }
    int height() const { return height_; }
    // A texel of the baked fields (128 on a glyph's edge, 0 between glyphs).
    unsigned char texel(int x, int y) const { return texels_[static_cast<std::size_t>(y) * kWidth + x]; }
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
    // Makes room for rows up to `bottom` (exclusive), growing the atlas; false past its largest.
    bool makeRoom(int bottom);

    Face faces_[2];
    // Every texel, zero between the glyphs, and the rows written since the last upload.
    int height_ = kFirstHeight;
    std::vector<unsigned char> texels_ = std::vector<unsigned char>(std::size_t{kWidth} * kFirstHeight, 0);
    int dirtyFrom_ = 0, dirtyTo_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    GLuint texture_ = 0;
    int textureHeight_ = 0;  // as made in GL
};

}  // namespace platform::gl
