/*
 * Text glyphs are baked on first use as signed distance fields into one CPU-side atlas shared by
 * the regular and bold faces, and copied to a GL texture when it is bound. glyph() finds or bakes
 * a glyph and widens the range of dirty rows; bind() uploads that range, or the whole atlas after
 * it has grown. Glyphs needed for a draw must therefore be requested before bind(). Glyph measures
 * are in pixels at the bake size, so one baked glyph can serve several text sizes. glyph() and
 * kerning() need a face that was loaded.
 */
#include "platform/render/gl/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace platform::gl {

namespace {

// The first directory holding the file wins: the environment variable, then the directory set at
// build time, then the usual system ones. An empty path means it was found nowhere.
std::filesystem::path findFontFile(const std::string& name) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("IRONPAW_FONT_DIR"); env && *env) dirs.emplace_back(env);
#ifdef IRONPAW_FONT_DIR
    dirs.emplace_back(IRONPAW_FONT_DIR);
#endif
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        // The error_code overload makes a missing or unreadable directory count as "not here"
        // instead of throwing.
        if (std::filesystem::is_regular_file(d / name, ec)) return d / name;
    }
    return {};
}

}  // namespace

FontAtlas::FontAtlas() {
    if (!loadFace(faces_[0], "DejaVuSans.ttf")) {
        std::cerr << "ironpaw: the font DejaVuSans.ttf was not found (install fonts-dejavu-core, or set "
                     "IRONPAW_FONT_DIR); texts are not drawn\n";
        return;
    }
    // Without a bold file the regular one is loaded again as the second face, so bold text is
    // still drawn, in regular weight.
    if (!loadFace(faces_[1], "DejaVuSans-Bold.ttf")) loadFace(faces_[1], "DejaVuSans.ttf");
    for (Face& f : faces_) f.glyphs.reserve(512);
}

FontAtlas::~FontAtlas() {
    // The info pointer has to be cast back to its real type for delete to release it properly.
    for (Face& f : faces_) delete static_cast<stbtt_fontinfo*>(f.info);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::loadFace(Face& face, const std::string& fileName) {
    std::filesystem::path file = findFontFile(fileName);
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    // stb_truetype keeps a pointer into these bytes rather than copying them, so face.file must
    // stay unchanged for as long as face.info is used.
    face.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto* info = new stbtt_fontinfo;
    if (!stbtt_InitFont(info, face.file.data(), stbtt_GetFontOffsetForIndex(face.file.data(), 0))) {
        delete info;
        return false;
    }
    face.info = info;
    // This scale turns font units into pixels such that ascent minus descent equals kBakeSize.
    // Descent is normally negative, as it lies below the baseline.
    face.scale = stbtt_ScaleForPixelHeight(info, kBakeSize);
    int a, d, g;
    stbtt_GetFontVMetrics(info, &a, &d, &g);
    face.ascent = static_cast<float>(a) * face.scale;
    face.descent = static_cast<float>(d) * face.scale;
    face.lineGap = static_cast<float>(g) * face.scale;
    face.loaded = true;
    return true;
}

Glyph FontAtlas::bake(Face& face, std::uint32_t codepoint) {
    auto* info = static_cast<stbtt_fontinfo*>(face.info);
    Glyph g;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(codepoint), &advance, &bearing);
    // The advance is set before any early return, so a space, or a glyph without room, still moves
    // the text along.
    g.advance = static_cast<float>(advance) * face.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field is 128 on the outline and falls to 0 at kPadding pixels outside it; halfway there
    // it is 64. Inside it rises above 128.
    unsigned char* sdf = stbtt_GetCodepointSDF(info, face.scale, static_cast<int>(codepoint), kPadding, 128,
                                               128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // a space, or nothing to draw
    // Glyphs fill rows from left to right, with one texel to spare after each. A new row starts
    // below the tallest glyph of the last.
    if (penX_ + w + 1 > kWidth) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // glyph() stores this result too, so the codepoint stays blank from then on and is not baked
    // again.
    if (!makeRoom(penY_ + h + 1)) {  // the atlas is full: draw nothing rather than overwrite
        stbtt_FreeSDF(sdf, nullptr);
        return g;
    }
    // The gaps between glyphs stay zero, the border their fields are read with.
    for (int y = 0; y < h; ++y)
        std::copy(sdf + y * w, sdf + (y + 1) * w,
                  texels_.begin() + static_cast<std::ptrdiff_t>((penY_ + y) * kWidth + penX_));
    // dirtyFrom_ counts only while the range is not empty; after bind() it is 0, and taking the
    // minimum with it would upload from the top row. Rows 10 to 30 joined by a glyph at 50 to 70
    // become 10 to 70.
    dirtyFrom_ = dirtyFrom_ < dirtyTo_ ? std::min(dirtyFrom_, penY_) : penY_;
    dirtyTo_ = std::max(dirtyTo_, penY_ + h);
    stbtt_FreeSDF(sdf, nullptr);
    // These stay in texels rather than 0 to 1: the atlas may grow later, and a v divided by the
    // present height would then point to the wrong row.
    g.u0 = static_cast<float>(penX_);
    g.v0 = static_cast<float>(penY_);
    g.u1 = static_cast<float>(penX_ + w);
    g.v1 = static_cast<float>(penY_ + h);
    // The box is relative to the pen on the baseline with y downwards, so y0 is negative for what
    // rises above it. It includes the padding around the shape.
    g.x0 = static_cast<float>(xoff);
    g.y0 = static_cast<float>(yoff);
    g.x1 = static_cast<float>(xoff + w);
    g.y1 = static_cast<float>(yoff + h);
    g.empty = false;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

// Only the height grows. With the width fixed, each texel keeps its index, so a resize that
// appends zero rows leaves baked glyphs in place. Needing row 1100 at height 512 doubles it to
// 1024, then 2048, if kMaxHeight allows.
bool FontAtlas::makeRoom(int bottom) {
    if (bottom <= height_) return true;
    if (bottom > kMaxHeight) return false;
    while (height_ < bottom) height_ = std::min(height_ * 2, kMaxHeight);
    texels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
    return true;
}

const Glyph& FontAtlas::glyph(bool bold, std::uint32_t codepoint) {
    Face& face = faces_[bold ? 1 : 0];
    auto it = face.glyphs.find(codepoint);
    if (it != face.glyphs.end()) return it->second;
    auto* info = static_cast<stbtt_fontinfo*>(face.info);
    // Glyph index 0 means the font lacks the character. It then borrows the question mark's glyph,
    // stored under its own codepoint so that the search is not repeated. Leaving '?' out of the
    // test ends the recursion in a font that lacks even that.
    if (codepoint != '?' && stbtt_FindGlyphIndex(info, static_cast<int>(codepoint)) == 0) {
        const Glyph& fallback = glyph(bold, '?');
        return face.glyphs.emplace(codepoint, fallback).first->second;
    }
    return face.glyphs.emplace(codepoint, bake(face, codepoint)).first->second;
}

// The result is in pixels at the bake size, like the advance, and is negative where the pair moves
// closer together.
float FontAtlas::kerning(bool bold, std::uint32_t a, std::uint32_t b) const {
    const Face& face = faces_[bold ? 1 : 0];
    return static_cast<float>(stbtt_GetCodepointKernAdvance(static_cast<stbtt_fontinfo*>(face.info),
                                                            static_cast<int>(a), static_cast<int>(b))) *
           face.scale;
}

void FontAtlas::bind(GLenum unit) {
    glActiveTexture(unit);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture's height cannot be changed in place, so growth specifies it anew. The full upload
    // includes the dirty rows as well.
    if (textureHeight_ != height_) {
        // Made, or made again taller, with every glyph baked so far.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, height_, 0, GL_RED, GL_UNSIGNED_BYTE, texels_.data());
        textureHeight_ = height_;
    } else if (dirtyFrom_ < dirtyTo_) {
        // Whole rows are sent, although a glyph covers only part of them, because they lie
        // contiguously in texels_ and need no row stride.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFrom_, kWidth, dirtyTo_ - dirtyFrom_, GL_RED,
                        GL_UNSIGNED_BYTE, texels_.data() + static_cast<std::ptrdiff_t>(dirtyFrom_) * kWidth);
    }
    dirtyFrom_ = dirtyTo_ = 0;
}

}  // namespace platform::gl
