// Which backend the command line gets, and what it says on the way.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/audio_setup.h"
#include "platform/audio/capture_backend.h"
#include "platform/audio/openal_backend.h"
#include "wav_bytes.h"

using namespace platform;

namespace {

enum class Kind { Silent, Capture, Device };

// An object of some fourth type records a failure and still comes back as Silent, because the
// ASSERT macros cannot be used in a function that returns a value.
Kind kindOf(const AudioBackend& b) {
    if (dynamic_cast<const CaptureBackend*>(&b)) return Kind::Capture;
    if (dynamic_cast<const OpenAlBackend*>(&b)) return Kind::Device;
    EXPECT_TRUE(dynamic_cast<const SilentBackend*>(&b));
    return Kind::Silent;
}

TEST(AudioBackendChoiceTest, TheCommandLineChoosesAndOnlyAMissingDeviceOrFileIsSaid) {
    wavbytes::TempDir dir("choice");
    const std::string good = (dir.path / "run.wav").string();
    // The directory "no" is not created, so opening this file fails with the system's text for a
    // missing path.
    const std::string bad = (dir.path / "no" / "run.wav").string();
    struct Case {
        const char* name;
        std::optional<std::string> capture;
        bool headless;
        Kind kind;
        std::string said;
    };
    // A capture wins over headless, and one that cannot be opened falls back to silence with a
    // single line in err. The case with neither option has its own test below, as its result
    // depends on the machine.
    const Case cases[] = {
        {"capture", good, false, Kind::Capture, ""},
        {"capture, headless", good, true, Kind::Capture, ""},
        {"capture that cannot be written", bad, true, Kind::Silent,
         "ironpaw: cannot write the audio capture " + bad +
             ": No such file or directory; the game runs without sound\n"},
        {"headless", std::nullopt, true, Kind::Silent, ""},
    };
    for (const Case& c : cases) {
        Options options;
        options.audioCapture = c.capture;
        options.headless = c.headless;
        std::ostringstream err;
        auto backend = makeAudioBackend(options, err);
        // Stops here on null, since the next line dereferences the backend.
        ASSERT_TRUE(backend) << c.name;
        EXPECT_EQ(kindOf(*backend), c.kind) << c.name;
        EXPECT_EQ(err.str(), c.said) << c.name;
    }
}

TEST(AudioBackendChoiceTest, WithAWindowTheDeviceIsTriedQuietlyAndItsAbsenceSaidOnce) {
    Options options;
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    auto backend = makeAudioBackend(options, err);
    // Taken before the ASSERT below, whose early return would otherwise leave the process's stderr
    // redirected.
    std::string libraries = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(backend);
    EXPECT_EQ(libraries, "") << "the sound libraries' own complaints stay off stderr";
    // Both outcomes pass, but each must come with its own text in err.
    if (kindOf(*backend) == Kind::Device)
        EXPECT_EQ(err.str(), "");
    else
        EXPECT_EQ(err.str(), "ironpaw: no audio device could be opened; the game runs without sound\n");
}

}  // namespace
