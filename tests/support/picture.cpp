/*
 * Decodes an image file to four bytes per pixel whatever its own channels; one that can't be
 * decoded yields no pixels.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/driver_client.h"

namespace testing_support {

Picture readPng(const std::filesystem::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace testing_support
