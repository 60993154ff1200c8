/*
 * Reads the bound framebuffer back as RGBA bytes, turns the rows over, makes each pixel opaque and
 * has stb_image_write encode the result. The picture to save must be bound for reading when this
 * is called.
 */
#include "platform/render/gl/frame_capture.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "platform/render/gl/gl.h"

namespace platform::gl {

std::string writeFramebufferPng(const std::string& file, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom. The picture is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    // Alpha is the last of a pixel's four bytes, so the walk visits 3, 7, 11 and so on.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
        return "cannot write " + file;
    return "";
}

}  // namespace platform::gl
