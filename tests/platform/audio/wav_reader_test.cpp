// The tests' WAV reader, which the capture tests listen through: the formats it takes (16-bit
// PCM, 32-bit float, mono, stereo, any rate, chunks in any order) and the reasons it gives for
// files it refuses.
#include "support/wav_reader.h"

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "wav_bytes.h"

using namespace platform;
using namespace wavbytes;

namespace {

// Each case is built in memory by riff and decoded straight from the bytes. The samples are
// compared exactly, which works because 16-bit values become floats by division by 32768, a power
// of two: 16384 gives 0.5, -32768 gives -1, and 32767 stays just under 1.
TEST(AudioWav, ReadsTheFormatsItTakes) {
    struct Case {
        const char* name;
        Bytes bytes;
        int rate, channels;
        std::vector<float> samples;  // empty: not compared
        float length;
    };
    // Its three-byte body makes riff add a pad byte that the chunk's size field leaves out. The
    // chunk therefore takes 12 bytes, and the "data" chunk after it starts at offset 24; a reader
    // that trusted the size alone would look for it one byte early.
    Chunk oddList{"LIST", {'a', 'b', 'c'}};
    // Lengths count frames, not samples: six floats in two channels are three frames, so 3 / 44100
    // seconds. In "reordered" the samples come before the format chunk, so they can't be
    // interpreted until that later chunk has been read.
    const Case cases[] = {
        {"mono16",
         riff({fmt(1, 1, 8000, 16), pcm16({0, 16384, -32768, 32767})}),
         8000,
         1,
         {0, 0.5f, -1, 32767 / 32768.0f},
         4 / 8000.0f},
        {"stereofloat",
         riff({fmt(3, 2, 44100, 32), float32({0.25f, -0.25f, 1, -1, 0.5f, 0})}),
         44100,
         2,
         {0.25f, -0.25f, 1, -1, 0.5f, 0},
         3 / 44100.0f},
        {"reordered",
         riff({oddList, pcm16({100, -100}), fmt(1, 2, 11025, 16, 0, true)}),
         11025,
         2,
         {100 / 32768.0f, -100 / 32768.0f},
         1 / 11025.0f},
        {"onesecond", riff({fmt(1, 1, 22050, 16), silence16(22050)}), 22050, 1, {}, 1.0f},
    };
    for (const auto& c : cases) {
        AudioClip clip = decodeWav(c.bytes);
        EXPECT_EQ(clip.sampleRate, c.rate) << c.name;
        EXPECT_EQ(clip.channels, c.channels) << c.name;
        if (!c.samples.empty()) {
            EXPECT_EQ(clip.samples, c.samples) << c.name;
        }
        EXPECT_FLOAT_EQ(clip.length, c.length) << c.name;
    }
}

TEST(AudioWav, RefusedFilesNameTheReason) {
    Bytes good = riff({fmt(1, 1, 8000, 16), pcm16({1, 2, 3, 4})});
    // The data body is 8 bytes long. Dropping the last three leaves 5 while the chunk header still
    // claims 8.
    Bytes cut(good.begin(), good.end() - 3);
    // Fourteen bytes end right after the frame size, so the bits per sample are absent.
    Chunk shortFmt{"fmt ", Bytes(14, 0)};
    // With 2-byte frames, three bytes hold one whole frame and half of another.
    Chunk oddData{"data", Bytes(3, 0)};
    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
    };
    // The ADPCM case passes its frame size because 1 * 4 / 8 would round down to 0. In "frame size
    // wrong", 2 channels of 16 bits need 4 bytes, not 2.
    const Case cases[] = {
        {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0},
         "not a WAV file (no RIFF WAVE header)"},
        {"RIFF but not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a WAV file (no RIFF WAVE header)"},
        {"header cut short", Bytes{'R', 'I', 'F', 'F', 4, 0},
         "truncated: the file ends inside its RIFF header"},
        {"data cut short", cut, "truncated: the \"data\" chunk claims 8 bytes, 5 are left"},
        {"8-bit PCM", riff({fmt(1, 1, 8000, 8), pcm16({1})}),
         "unsupported sample format 8-bit PCM (only 16-bit PCM and 32-bit float)"},
        {"24-bit PCM", riff({fmt(1, 1, 8000, 24), pcm16({1, 2, 3})}),
         "unsupported sample format 24-bit PCM (only 16-bit PCM and 32-bit float)"},
        {"32-bit integer PCM", riff({fmt(1, 1, 8000, 32), pcm16({1, 2})}),
         "unsupported sample format 32-bit PCM (only 16-bit PCM and 32-bit float)"},
        {"64-bit float", riff({fmt(3, 1, 8000, 64), pcm16({1, 2, 3, 4})}),
         "unsupported sample format 64-bit float (only 16-bit PCM and 32-bit float)"},
        {"ADPCM", riff({fmt(2, 1, 8000, 4, 256), pcm16({1})}),
         "unsupported sample format format code 2 (only 16-bit PCM and 32-bit float)"},
        {"extensible 24-bit", riff({fmt(1, 2, 48000, 24, 0, true), pcm16({1, 2, 3})}),
         "unsupported sample format 24-bit PCM (only 16-bit PCM and 32-bit float)"},
        {"six channels", riff({fmt(1, 6, 8000, 16), pcm16({1, 2, 3, 4, 5, 6})}),
         "unsupported channel count 6 (only mono and stereo)"},
        {"sample rate 0", riff({fmt(1, 1, 0, 16), pcm16({1})}), "the sample rate is 0"},
        {"frame size wrong", riff({fmt(1, 2, 8000, 16, 2), pcm16({1, 2})}),
         "the frame size 2 does not fit 2 channels of 16-bit PCM"},
        {"no format chunk", riff({pcm16({1})}), "no format chunk"},
        {"no data chunk", riff({fmt(1, 1, 8000, 16)}), "no data chunk"},
        {"format chunk too short", riff({shortFmt, pcm16({1})}), "the format chunk is too short (14 bytes)"},
        {"data ends inside a frame", riff({fmt(1, 1, 8000, 16), oddData}),
         "truncated: the data chunk ends inside a sample frame"},
    };
    for (const auto& c : cases) {
        // A file that decodes without an error is recorded as a failure, and the loop goes on to
        // the next case.
        try {
            decodeWav(c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name;
        }
    }
}

}  // namespace
