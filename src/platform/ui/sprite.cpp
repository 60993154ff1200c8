// PNG decoding with stb_image (the library build provides the implementation).
#include "platform/ui/sprite.h"

#include <stb_image.h>

#include <cstring>

namespace platform {

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, Resources& resources) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        throw ContentError(
            "assets/resources/" + resources.pathOf(file, ""), "",
            std::string("is not a readable PNG image (") + (why ? why : "unknown reason") + ")");
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->width = w;
    sprite->height = h;
    sprite->rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(sprite->rgba.data(), pixels, sprite->rgba.size());
    stbi_image_free(pixels);
    return sprite;
}

}  // namespace platform
