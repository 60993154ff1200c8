// The Ogg Vorbis reader: the game's own sounds decode to their exact length (a loop that came back
// longer or shorter would stutter at its seam), stereo comes out interleaved left first, and the
// files it refuses are named with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_pages.h"
#include "platform/content/resources.h"
#include "wav_bytes.h"

using namespace platform;

namespace {

const std::filesystem::path kSounds = std::filesystem::path(IRONPAW_ASSETS_DIR) / "resources";

wavbytes::Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float peakOf(const std::vector<float>& samples, std::size_t first, std::size_t step) {
    float peak = 0;
    for (std::size_t i = first; i < samples.size(); i += step) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Writes the right checksum into the page that starts at `at`, as a forger of its content would.
void sealPage(wavbytes::Bytes& bytes, std::size_t at) {
    std::size_t segments = bytes[at + 26], size = 27 + segments;
    for (std::size_t s = 0; s < segments; ++s) size += bytes[at + 27 + s];
    std::uint32_t crc = oggPageChecksum(std::span(bytes).subspan(at, size));
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

void put32(wavbytes::Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(AudioOgg, TheGamesSoundsDecodeToTheirExactLength) {
    Resources resources(kSounds);
    struct Case {
        const char* path;
        std::size_t frames;  // as the sound generator rendered them
    };
    const Case cases[] = {{"Sounds/Music/hub", 40 * 22050}, {"Sounds/UI/btn", 1543}};
    for (const Case& c : cases) {
        auto clip = resources.loadOrThrow<AudioClip>(c.path);
        EXPECT_EQ(clip->sampleRate, 22050) << c.path;
        EXPECT_EQ(clip->channels, 1) << c.path;
        EXPECT_EQ(clip->frameCount(), c.frames) << c.path;
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(c.frames / 22050.0)) << c.path;
        EXPECT_GT(peakOf(clip->samples, 0, 1), 0.1f) << c.path << " decodes to near silence";
        EXPECT_LE(peakOf(clip->samples, 0, 1), 1.0f) << c.path;
    }
}

TEST(AudioOgg, StereoIsInterleavedLeftFirst) {
    // left_tone.ogg: 0.1 s at 22050 Hz, a 440 Hz tone at half scale on the left, silence on the right.
    AudioClip clip =
        decodeOgg(readBytes(std::filesystem::path(IRONPAW_TEST_FIXTURES) / "audio" / "left_tone.ogg"));
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.frameCount(), 2205u);
    EXPECT_NEAR(peakOf(clip.samples, 0, 2), 0.49f, 0.05f);
    EXPECT_LT(peakOf(clip.samples, 1, 2), 0.02f);
}

TEST(AudioOgg, RefusedFilesNameTheReason) {
    wavbytes::Bytes good = readBytes(kSounds / "Sounds/UI/btn.ogg");
    ASSERT_GT(good.size(), 3000u);
    wavbytes::Bytes headersCut(good.begin(), good.begin() + 100);
    wavbytes::Bytes soundChanged = good;
    soundChanged[good.size() - 10] ^= 0x40;
    // The identification header fills page 1; page 2 opens with the comment header: its type and
    // "vorbis" (7 bytes), the vendor text's length, the text, the comment count, the comments.
    const std::size_t page2 = 58, comments = page2 + 27 + good[page2 + 26];
    wavbytes::Bytes vendorTooLong = good;
    put32(vendorTooLong, comments + 7, 0xFFFFFFFFu);
    sealPage(vendorTooLong, page2);
    const std::size_t vendorLength = good[comments + 7];
    wavbytes::Bytes countTooLarge = good;
    put32(countTooLarge, comments + 11 + vendorLength, 0x40000000u);
    sealPage(countTooLarge, page2);
    wavbytes::Bytes otherCodec = good;
    otherCodec[28] = 0x7F;  // the identification header's packet type: not Vorbis's
    sealPage(otherCodec, 0);
    // The codebooks follow the comments on page 2: overwritten, and sealed, only the decoder sees it.
    wavbytes::Bytes setupDamaged = good;
    std::fill(setupDamaged.begin() + 400, setupDamaged.begin() + 2000, 0xA5);
    sealPage(setupDamaged, page2);
    struct Case {
        const char* name;
        wavbytes::Bytes bytes;
        std::string reason;  // or the start of it
    };
    const Case cases[] = {
        {"empty", {}, "not an Ogg Vorbis file (no Ogg page at its start)"},
        {"a WAV file", wavbytes::riff({wavbytes::fmt(1, 1, 8000, 16), wavbytes::silence16(80)}),
         "not an Ogg Vorbis file (no Ogg page at its start)"},
        {"headers cut short", headersCut, "truncated: the file ends inside page 2"},
        {"a byte of the sound changed", soundChanged, "damaged: page "},
        {"another codec's stream", otherCodec,
         "not a Vorbis stream (its first page holds another kind of header)"},
        {"a vendor text longer than its packet", vendorTooLong,
         "damaged: the comment header's vendor text runs past its end"},
        {"more comments than the packet holds", countTooLarge,
         "damaged: the comment header counts more comments than it holds"},
        {"codebooks damaged under a good checksum", setupDamaged,
         "its headers ask for more memory than a sound may take"},
    };
    for (const auto& c : cases) {
        try {
            decodeOgg(c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.reason().substr(0, c.reason.size()), c.reason) << c.name;
        }
    }

    // Through the resource folder the message names the file too.
    wavbytes::TempDir dir("badogg");
    wavbytes::write(dir.path / "sounds" / "cut.ogg", headersCut);
    Resources resources(dir.path);
    try {
        resources.loadOrThrow<AudioClip>("sounds/cut");
        ADD_FAILURE() << "a cut file was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "assets/resources/sounds/cut.ogg: truncated: the file ends inside page 2");
    }
}

}  // namespace
