// PNG decoding with stb_image (the library build provides the implementation).
#include "platform/ui/sprite.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// Every PNG file starts with these bytes. stb_image reads other formats too; a picture resource
// is a PNG, so nothing else reaches its decoders.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

}  // namespace

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, Resources& resources) {
    const std::string label = "assets/resources/" + resources.pathOf(file, "");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.eof() && !in) throw ContentError(label, "", "cannot be read");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ContentError(label, "", "is too large for a picture");
    if (bytes.size() < kPngSignature.size() ||
        std::string_view(bytes.data(), kPngSignature.size()) != kPngSignature)
        throw ContentError(label, "", "is not a PNG image");

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels || w <= 0 || h <= 0) {
        const char* why = pixels ? "it has no pixels" : stbi_failure_reason();
        stbi_image_free(pixels);
        throw ContentError(
            label, "", std::string("is not a readable PNG image (") + (why ? why : "unknown reason") + ")");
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
