// The OpenAL backend on a real OpenAL device: OpenAL Soft's output that plays to no speaker, so the
// cases run the same on a machine with no sound card as on one with.
#include "platform/audio/openal_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace platform;

namespace {

std::shared_ptr<const AudioClip> silence(float seconds, int rate = 22050, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(static_cast<std::size_t>(seconds * rate) * channels, 0.0f);
    c->length = seconds;
    return c;
}

// Opens the backend on OpenAL Soft's silent output, which every machine has (each case runs in a
// process of its own, where OpenAL reads its settings at the first open).
std::unique_ptr<OpenAlBackend> openSilentDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<OpenAlBackend> al = OpenAlBackend::open();
    unsetenv("ALSOFT_DRIVERS");
    return al;
}

struct AudioOpenAlTest : ::testing::Test {
    std::unique_ptr<OpenAlBackend> al = openSilentDevice();
    void SetUp() override { ASSERT_TRUE(al) << "OpenAL's silent output did not open"; }
    // Lets the device play for a while, updating as the engine would.
    void play(float seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            al->update(0.01f);
        }
    }
};

TEST_F(AudioOpenAlTest, ClipsShareOneBufferAndVoicesReuseTheirSources) {
    auto clip = silence(1.0f), other = silence(0.5f, 44100, 2);
    VoiceId a = al->start(clip, 1, false, 0), b = al->start(clip, 0.5f, true, 0.25f);
    al->start(other, 1, false, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(al->bufferCount(), 2u);
    EXPECT_EQ(al->voiceCount(), 3u);
    for (int i = 0; i < 10; ++i) al->stop(al->start(clip, 1, false, 0));
    EXPECT_EQ(al->voiceCount(), 3u) << "a stop far from the end frees its voice at once";
    EXPECT_LE(al->sourceCount(), 4u) << "the freed sources come back";
    al->stop(a);
    al->stop(b);
    al->stop(a);  // already gone: nothing happens
    EXPECT_EQ(al->voiceCount(), 1u);
}

TEST_F(AudioOpenAlTest, FinishedVoicesAreReclaimedAndPausedOnesWait) {
    auto shortClip = silence(0.05f);
    al->start(shortClip, 1, false, 0);
    play(0.4f);
    EXPECT_EQ(al->voiceCount(), 0u) << "ended on the device and reclaimed by update()";

    al->setPaused(true);
    al->start(shortClip, 1, false, 0);
    al->start(silence(1.0f), 1, true, 0);
    play(0.3f);
    EXPECT_EQ(al->voiceCount(), 2u) << "nothing plays, so nothing ends, while paused";
    al->setPaused(false);
    play(0.4f);
    EXPECT_EQ(al->voiceCount(), 1u) << "after the resume the short one played out; the loop goes on";
}

TEST_F(AudioOpenAlTest, AStopNearTheEndLetsTheClipFinish) {
    VoiceId v = al->start(silence(0.5f), 1, false, 0.45f);
    al->stop(v);
    EXPECT_EQ(al->voiceCount(), 1u);
    al->setVolume(v, 0.2f);  // no longer the engine's: ignored
    play(0.4f);
    EXPECT_EQ(al->voiceCount(), 0u);
}

TEST_F(AudioOpenAlTest, ReleasedClipsReleaseTheirBuffers) {
    auto clip = silence(0.05f);
    al->start(clip, 1, false, 0);
    clip.reset();
    EXPECT_EQ(al->bufferCount(), 1u) << "the playing voice holds it";
    play(0.4f);
    EXPECT_EQ(al->bufferCount(), 0u);
}

}  // namespace
