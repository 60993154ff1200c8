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
    const std::vector<unsigned char> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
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
    const std::vector<unsigned char> block = withBorder(rgba, width, height, blockW, blockH);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page.penX, page.penY, blockW, blockH, GL_RGBA, GL_UNSIGNED_BYTE,
                    block.data());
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
    page.changed = true;
    return s;
}

void SpriteAtlas::prepare() {
    for (Page& p : pages_) {
        if (!p.changed) continue;
        glBindTexture(GL_TEXTURE_2D, p.id);
        glGenerateMipmap(GL_TEXTURE_2D);
        p.changed = false;
    }
}

}  // namespace platform::gl
