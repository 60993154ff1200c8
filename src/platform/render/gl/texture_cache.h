// GL textures of sprite resources, decoded from PNG on first use and kept for the run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/resources.h"
#include "platform/render/gl/gl.h"

namespace platform::gl {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

class TextureCache {
public:
    ~TextureCache();
    // The texture of a sprite resource path; a texture with id 0 when it is missing or unreadable.
    const Texture& get(const std::string& spritePath);
    // A texture made from RGBA8 pixels (fonts, generated pictures); owned by the cache.
    Texture make(const unsigned char* rgba, int width, int height, bool mipmaps);

private:
    std::unordered_map<std::string, Texture> textures_;
    std::vector<GLuint> extra_;
    Texture missing_;
};

}  // namespace platform::gl
