/*
 * Loads pictures into GL textures by resource path and owns the textures it makes. On a miss, get
 * resolves and decodes the file, uploads it through make and stores the result even when that
 * failed, so a bad path is tried once. Textures made by calling make directly are listed in extra_
 * instead; the destructor frees both sets and needs the GL context still current.
 */
#include "platform/render/gl/texture_cache.h"

#include <stb_image.h>

#include <iostream>

namespace platform::gl {

TextureCache::~TextureCache() {
    for (auto& [path, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (GLuint id : extra_) glDeleteTextures(1, &id);
}

Texture TextureCache::make(const unsigned char* rgba, int width, int height, bool mipmaps) {
    Texture t{0, width, height};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    extra_.push_back(t.id);
    return t;
}

const Texture& TextureCache::get(const std::string& path) {
    if (path.empty()) return missing_;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    Texture t;
    Resources* resources = Resources::current();
    if (auto file = resources ? resources->resolve(path, ".png") : std::nullopt) {
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(file->c_str(), &w, &h, &n, 4);
        if (pixels) {
            // make has just put this id last in extra_. Taking it off leaves the path entry as the
            // one owner; otherwise the destructor would delete the id twice.
            t = make(pixels, w, h, true);
            extra_.pop_back();  // owned by the path entry instead
            stbi_image_free(pixels);
        } else {
            std::cerr << "ironpaw: assets/resources/" << path << ".png: cannot be decoded ("
                      << stbi_failure_reason() << ")\n";
        }
    }
    return textures_.emplace(path, t).first->second;
}

}  // namespace platform::gl
