// Sprite: a PNG resource decoded to RGBA8 pixels, rows from the top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/content/resources.h"

namespace platform {

struct Sprite {
    static constexpr const char* kExtension = ".png";

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    // Throws ContentError naming the file when it is not an image that can be decoded.
    static std::shared_ptr<Sprite> load(const std::filesystem::path& file, Resources& resources);
};

}  // namespace platform
