/*
 * Gives a texture its storage and attaches it as the bound framebuffer's colour, trying a
 * blue-first layout where drawing is done on the processor and the driver offers it, and RGBA8
 * otherwise. The caller must have both the texture and the framebuffer bound.
 */
#include "platform/render/gl/picture_format.h"

#include <cstring>

#include "platform/render/gl/software_renderer.h"

namespace platform::gl {

namespace {

constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

// Asked once: the process keeps one kind of context.
bool prefersBlueFirst() {
    // Kept from the first call on, which therefore needs a current GL context.
    static const bool prefers = drawsOnTheProcessor() && hasExtension("GL_EXT_texture_format_BGRA8888");
    return prefers;
}

bool store(GLuint texture, int width, int height, GLint internalFormat, GLenum format) {
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool attachPicture(GLuint texture, int width, int height) {
    // With GL's default minifying filter, which reads mipmaps, a texture with only level 0 could
    // not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // If the framebuffer is incomplete with the blue-first layout, the next line gives the same
    // texture new storage as RGBA8.
    if (prefersBlueFirst() && store(texture, width, height, static_cast<GLint>(kBgra), kBgra)) return true;
    return store(texture, width, height, GL_RGBA8, GL_RGBA);
}

}  // namespace platform::gl
