// Audio clips: decoded PCM samples and their length, loaded from Ogg Vorbis resource files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class Resources;

struct AudioClip {
    static constexpr const char* kExtension = ".ogg";

    int sampleRate = 0;          // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // -1..1, interleaved by channel
    float length = 0;            // seconds

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }

    // Reads an Ogg Vorbis file; throws ContentError naming the file and the reason.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, Resources& resources);
};

// Decodes Ogg Vorbis bytes, mono or stereo. Throws ContentError with the reason (without a file
// name) for another format, a damaged stream, or one too long or too fast to be a game sound.
AudioClip decodeOgg(std::span<const std::uint8_t> bytes);

}  // namespace platform
