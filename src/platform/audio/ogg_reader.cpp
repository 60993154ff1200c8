// An Ogg Vorbis reader on stb_vorbis: decodes the whole stream into float samples, frame by frame.
// The decoder's code is compiled here, the same on every platform and instrumented by the fuzzer's
// sanitizers, and it works in a fixed arena of its own: damaged headers that ask for absurd tables
// fail with "out of memory" instead of reaching the heap. The rate and the length are bounded too.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_pages.h"
#include "platform/content/content_error.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

constexpr unsigned kMaxSampleRate = 192000;
// The decoder's tables and work buffers for one stream; our sounds need under 256 KB of it.
constexpr int kArenaBytes = 2 << 20;
constexpr std::size_t kMaxFrames = std::size_t{10} * 60 * 48000;  // ten minutes at 48 kHz

struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

std::string reasonFor(int error) {
    switch (error) {
        case VORBIS_invalid_first_page:
            return "not a Vorbis stream (its first page holds another kind of header)";
        case VORBIS_outofmem:
            return "its headers ask for more memory than a sound may take";
        default:
            return "damaged Vorbis headers (decoder error " + std::to_string(error) + ")";
    }
}

}  // namespace

AudioClip decodeOgg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw ContentError("the file is too large");
    checkOggPages(bytes);
    int error = 0;
    std::vector<char> arena(kArenaBytes);
    stb_vorbis_alloc alloc{arena.data(), kArenaBytes};
    std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
    if (!vorbis) throw ContentError(reasonFor(error));
    stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2)
        throw ContentError("unsupported channel count " + std::to_string(info.channels) +
                           " (only mono and stereo)");
    if (info.sample_rate == 0 || info.sample_rate > kMaxSampleRate)
        throw ContentError("unsupported sample rate " + std::to_string(info.sample_rate) + " Hz");

    AudioClip clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    std::size_t expected = stb_vorbis_stream_length_in_samples(vorbis.get());
    clip.samples.reserve(std::min(expected, kMaxFrames) * static_cast<std::size_t>(info.channels));
    for (;;) {
        float** channels = nullptr;
        int count = stb_vorbis_get_frame_float(vorbis.get(), nullptr, &channels);
        if (count <= 0) break;
        if (clip.frameCount() + static_cast<std::size_t>(count) > kMaxFrames)
            throw ContentError("longer than ten minutes");
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < info.channels; ++c) clip.samples.push_back(channels[c][i]);
    }
    if (clip.samples.empty()) throw ContentError("no sound: the stream decodes to no samples");
    clip.length = static_cast<float>(static_cast<double>(clip.frameCount()) / clip.sampleRate);
    return clip;
}

}  // namespace platform
