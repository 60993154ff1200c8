// Interface pictures packed into shared textures on first use, so the icons of a screen share a
// texture and so a draw; pictures too large to pack keep a texture of their own.
//
// Each packed picture is surrounded by a border of copies of its edge pixels, and the pages keep
// only the first mipmap levels, made for each picture as it is packed, so no picture bleeds into
// its neighbours when drawn smaller and packing one touches nothing else.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/texture_cache.h"

namespace platform::gl {

struct AtlasSprite {
    GLuint texture = 0;  // 0: missing or unreadable
    int width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // where the picture lies in its texture
};

class SpriteAtlas {
public:
    static constexpr int kLargest = 256;  // pictures wider or taller than this are not packed
    static constexpr int kBorder = 8;     // copied edge pixels around each packed picture
    // Three of the largest pictures a row and three rows, borders included: the items' icons of
    // a shop menu share a page instead of taking one each.
    static constexpr int kPageSize = 3 * (kLargest + 2 * kBorder);

    explicit SpriteAtlas(TextureCache& textures) : textures_(textures) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The picture of a sprite resource path.
    const AtlasSprite& get(const std::string& path);
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        GLuint id = 0;
        int penX = 0, penY = 0, rowHeight = 0;
    };
    AtlasSprite pack(const unsigned char* rgba, int width, int height);
    Page& pageWithRoom(int width, int height);

    TextureCache& textures_;
    std::unordered_map<std::string, AtlasSprite> sprites_;
    std::vector<Page> pages_;
};

}  // namespace platform::gl
