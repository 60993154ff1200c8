// The WAV reader of the tests: walks the RIFF chunks, checks the format chunk and converts the
// data chunk to float samples. Unknown chunks are skipped; chunks may come in any order.
#include "support/wav_reader.h"

#include <cstring>
#include <string>

#include "platform/content/content_error.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, since a high byte shifted by 24 would not fit a signed
// int.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
};

// Sixteen bytes cover the fields read here, the last at offset 14. An extensible chunk shorter
// than 26 bytes keeps its code 0xFFFE, which checkFormat then refuses.
Format readFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16)
        throw ContentError("the format chunk is too short (" + std::to_string(chunk.size()) + " bytes)");
    const std::uint8_t* p = chunk.data();
    // The values follow the member order of Format, not the file's order: the rate sits at offset
    // 4, before the frame size at 12.
    Format f{u16(p), u16(p + 2), u16(p + 12), u16(p + 14), u32(p + 4)};
    // An extensible format names its real sample format in the first two bytes of its GUID.
    if (f.code == kFormatExtensible && chunk.size() >= 26) f.code = u16(p + 24);
    return f;
}

std::string describe(const Format& f) {
    if (f.code == kFormatPcm) return std::to_string(f.bits) + "-bit PCM";
    if (f.code == kFormatFloat) return std::to_string(f.bits) + "-bit float";
    return "format code " + std::to_string(f.code);
}

void checkFormat(const Format& f) {
    bool pcm16 = f.code == kFormatPcm && f.bits == 16;
    bool float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        throw ContentError("unsupported sample format " + describe(f) +
                           " (only 16-bit PCM and 32-bit float)");
    if (f.channels != 1 && f.channels != 2)
        throw ContentError("unsupported channel count " + std::to_string(f.channels) +
                           " (only mono and stereo)");
    if (f.rate == 0) throw ContentError("the sample rate is 0");
    // For 16-bit stereo the frame size must be 2 * (16 / 8) = 4. Passing this check also means
    // blockAlign is not zero, which decodeWav needs when it divides by it.
    if (f.blockAlign != f.channels * (f.bits / 8))
        throw ContentError("the frame size " + std::to_string(f.blockAlign) + " does not fit " +
                           std::to_string(f.channels) + " channels of " + describe(f));
}

}  // namespace

AudioClip decodeWav(std::span<const std::uint8_t> bytes) {
    // The size field at offset 4 of the header is not read; the chunk walk is bounded by the bytes
    // actually given.
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        if (bytes.size() >= 4 && tagIs(bytes.data(), "RIFF") && bytes.size() < 12)
            throw ContentError("truncated: the file ends inside its RIFF header");
        throw ContentError("not a WAV file (no RIFF WAVE header)");
    }
    std::span<const std::uint8_t> fmt, data;
    // The flags tell an absent chunk from an empty one: an empty data chunk is accepted and gives
    // a clip without samples.
    bool haveFmt = false, haveData = false;
    std::size_t pos = 12;
    // `pos` must not pass the end here, or the unsigned subtraction would wrap to a huge value.
    // Fewer than 8 bytes left can't hold a chunk header and are ignored.
    while (bytes.size() - pos >= 8) {
        const std::uint8_t* head = bytes.data() + pos;
        std::uint32_t size = u32(head + 4);
        std::size_t left = bytes.size() - pos - 8;
        std::string id(reinterpret_cast<const char*>(head), 4);
        if (size > left)
            throw ContentError("truncated: the \"" + id + "\" chunk claims " + std::to_string(size) +
                               " bytes, " + std::to_string(left) + " are left");
        std::span<const std::uint8_t> body = bytes.subspan(pos + 8, size);
        // If a chunk is repeated, the later one replaces the earlier.
        if (id == "fmt ") {
            fmt = body;
            haveFmt = true;
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
        // A 3-byte chunk moves `pos` by 8 + 3 + 1 = 12.
        pos += 8 + size + (size & 1u);  // chunks are padded to an even size
        if (pos > bytes.size()) break;  // a missing final pad byte is harmless
    }
    if (!haveFmt) throw ContentError("no format chunk");
    if (!haveData) throw ContentError("no data chunk");
    // Read only after the walk, because the data chunk may come before the format chunk.
    Format f = readFormat(fmt);
    checkFormat(f);
    if (data.size() % f.blockAlign != 0)
        throw ContentError("truncated: the data chunk ends inside a sample frame");

    AudioClip clip;
    clip.sampleRate = static_cast<int>(f.rate);
    clip.channels = f.channels;
    // Counts single samples, not frames: 8 bytes of 16-bit stereo give 4 samples, which stay
    // interleaved as in the file.
    std::size_t count = data.size() / (f.bits / 8);
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (f.code == kFormatPcm) {
            // The cast to a signed type restores negative samples: 0x8000 becomes -32768 and so
            // -1.0, while 0x7FFF gives just under 1.0.
            clip.samples[i] =
                static_cast<float>(static_cast<std::int16_t>(u16(data.data() + 2 * i))) / 32768.0f;
        } else {
            // The bits are assembled as an integer first, so the result doesn't depend on the
            // machine's byte order; the float is taken as it is, without clamping.
            std::uint32_t raw = u32(data.data() + 4 * i);
            std::memcpy(&clip.samples[i], &raw, 4);
        }
    }
    // Divided in double and narrowed last: 22050 frames at 44100 Hz last 0.5 seconds.
    clip.length = static_cast<float>(static_cast<double>(clip.frameCount()) / f.rate);
    return clip;
}

}  // namespace platform
