// Loading a clip resource: the file's bytes through the Ogg Vorbis reader.
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "platform/content/resources.h"

namespace platform {

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, Resources& resources) {
    std::string label = "assets/resources/" + resources.pathOf(file, "");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(label, "", "cannot be read");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return std::make_shared<AudioClip>(decodeOgg(bytes));
    } catch (const ContentError& e) {
        throw e.at(label, "");
    }
}

}  // namespace platform
