#include "platform/render/gl/sprite_atlas.h"

#include <stb_image.h>

#include <algorithm>

#include "platform/content/resources.h"

namespace platform::gl {

namespace {

// Halves, quarters and eighths (an icon drawn at a ninth of its size still finds a level near
// it); at the last the border is a texel wide, and blocks start on whole texels of every level.
constexpr int kMipLevels = 3;
constexpr int kBlockStep = 1 << kMipLevels;

int roundUpToStep(int n) {
    return (n + kBlockStep - 1) / kBlockStep * kBlockStep;
}

// The picture with its border of copied edge pixels, as one block of rows.
std::vector<unsigned char> withBorder(const unsigned char* rgba, int w, int h, int blockW, int blockH) {
    std::vector<unsigned char> block(static_cast<std::size_t>(blockW) * static_cast<std::size_t>(blockH) * 4);
    const int b = SpriteAtlas::kBorder;
    for (int y = 0; y < blockH; ++y) {
        const int sy = std::clamp(y - b, 0, h - 1);
        for (int x = 0; x < blockW; ++x) {
            const int sx = std::clamp(x - b, 0, w - 1);
            const unsigned char* from = rgba + (static_cast<std::size_t>(sy) * w + sx) * 4;
            std::copy(from, from + 4, block.begin() + (static_cast<std::ptrdiff_t>(y) * blockW + x) * 4);
        }
    }
    return block;
}

// The block at half its size, each texel the mean of four.
std::vector<unsigned char> halved(const std::vector<unsigned char>& block, int w, int h) {
    const int hw = w / 2, hh = h / 2;
    std::vector<unsigned char> out(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh) * 4);
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int sx, int sy) {
                    return block[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
                };
                const int sum =
                    at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                out[(static_cast<std::size_t>(y) * hw + x) * 4 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    for (Page& p : pages_) glDeleteTextures(1, &p.id);
}

const AtlasSprite& SpriteAtlas::get(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    AtlasSprite sprite;
    Resources* resources = Resources::current();
    auto file = resources && !path.empty() ? resources->resolve(path, ".png") : std::nullopt;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = file ? stbi_load(file->c_str(), &w, &h, &n, 4) : nullptr;
    if (pixels && w <= kLargest && h <= kLargest) {
        sprite = pack(pixels, w, h);
    } else if (pixels || file) {
        const Texture& own = textures_.get(path);  // large, or unreadable: said once there
        sprite = {own.id, own.width, own.height};
    }
    if (pixels) stbi_image_free(pixels);
    return sprites_.emplace(path, sprite).first->second;
}

SpriteAtlas::Page& SpriteAtlas::pageWithRoom(int width, int height) {
    if (!pages_.empty()) {
        Page& p = pages_.back();
        if (p.penX + width > kPageSize) p.penX = 0, p.penY += p.rowHeight, p.rowHeight = 0;
        if (p.penY + height <= kPageSize) return p;
    }
    Page p;
    glGenTextures(1, &p.id);
    glBindTexture(GL_TEXTURE_2D, p.id);
    // Every level made at once and left unset: only the packed blocks, borders included, are read.
    for (int level = 0; level <= kMipLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, kPageSize >> level, kPageSize >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels);
    pages_.push_back(p);
    return pages_.back();
}

AtlasSprite SpriteAtlas::pack(const unsigned char* rgba, int width, int height) {
    const int blockW = roundUpToStep(width + 2 * kBorder), blockH = roundUpToStep(height + 2 * kBorder);
    Page& page = pageWithRoom(blockW, blockH);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The block and its smaller levels, each where the block lies at that level: blocks start and
    // end on whole texels of every level, so only this block's texels change.
    std::vector<unsigned char> block = withBorder(rgba, width, height, blockW, blockH);
    for (int level = 0; level <= kMipLevels; ++level) {
        if (level > 0) block = halved(block, blockW >> (level - 1), blockH >> (level - 1));
        glTexSubImage2D(GL_TEXTURE_2D, level, page.penX >> level, page.penY >> level, blockW >> level,
                        blockH >> level, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    }
    const float k = 1.0f / kPageSize;
    AtlasSprite s{page.id,
                  width,
                  height,
                  static_cast<float>(page.penX + kBorder) * k,
                  static_cast<float>(page.penY + kBorder) * k,
                  static_cast<float>(page.penX + kBorder + width) * k,
                  static_cast<float>(page.penY + kBorder + height) * k};
    page.penX += blockW;
    page.rowHeight = std::max(page.rowHeight, blockH);
    return s;
}

}  // namespace platform::gl
