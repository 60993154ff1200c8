// The capture mixer, heard through the file it writes (reread with the engine's WAV reader):
// where a voice starts, at what amplitude, resampled, scaled, clamped, paused, looped, stopped,
// and the file's header while the run goes on and at its end. The last cases run it under the
// audio system, as the game does.
#include "platform/audio/capture_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/play_clock.h"
#include "platform/content/content_error.h"
#include "support/wav_reader.h"
#include "wav_bytes.h"

using namespace platform;

namespace {

constexpr int kRate = CaptureBackend::kRate;
constexpr float kLsb = 1.0f / 32768.0f;  // one step of the 16-bit capture: twice its rounding

// A mono clip whose sample at frame i is f(i).
std::shared_ptr<const AudioClip> clipOf(int rate, int frameCount, const std::function<float(int)>& f) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = 1;
    // Frames and samples are the same count here because the clip has one channel.
    for (int i = 0; i < frameCount; ++i) c->samples.push_back(f(i));
    c->length = static_cast<float>(frameCount) / static_cast<float>(rate);
    return c;
}
std::shared_ptr<const AudioClip> tone(float hz, float amplitude, float seconds, int rate = kRate) {
    // Rounds to the nearest frame, so that a product a hair under a whole number does not lose
    // one.
    return clipOf(rate, static_cast<int>(std::lround(seconds * static_cast<float>(rate))), [=](int i) {
        return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    });
}
std::shared_ptr<const AudioClip> level(float value, float seconds, int rate = kRate) {
    return clipOf(rate, static_cast<int>(std::lround(seconds * static_cast<float>(rate))),
                  [=](int) { return value; });
}
// Frame i holds i / frameCount: the value tells where in the clip the capture was.
std::shared_ptr<const AudioClip> ramp(int frameCount, int rate = kRate) {
    // The last frame holds (frameCount - 1) / frameCount, so the ramp stays below 1 and is not
    // clamped when captured at full volume.
    return clipOf(rate, frameCount,
                  [=](int i) { return static_cast<float>(i) / static_cast<float>(frameCount); });
}

// Capture frames after `n` updates of `dt`, as the engine counts time.
std::int64_t framesAfter(int n, float dt) {
    // Multiplies before it divides, so the fraction of a frame is dropped once for the whole run
    // and not at each update. One update of 1/60 s is 16667 ticks and gives 735 frames; 71 of them
    // give 52186. The product passes 32 bits there, hence the cast.
    return static_cast<std::int64_t>(n) * PlayClock::ticks(dt) * kRate / 1000000;
}

// Reads what is on disk at the moment of the call, so it can also be used while the capture is
// still open.
AudioClip decodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeWav(bytes);
}

// The order of the members matters: file is built from dir, and capture from file and err.
// Destruction runs the other way, so the capture ends while the stream and the directory object
// still exist.
struct AudioCaptureTest : ::testing::Test {
    wavbytes::TempDir dir{"capture"};
    std::filesystem::path file = dir.path / "run.wav";
    std::ostringstream err;
    std::unique_ptr<CaptureBackend> capture = std::make_unique<CaptureBackend>(file, &err);
    AudioClip heard;

    void fresh() {
        // Without this reset, make_unique would open the file for the new capture before the
        // assignment destroyed the old one.
        capture.reset();  // one writer of the file at a time
        capture = std::make_unique<CaptureBackend>(file, &err);
    }
    // Sound reaches the capture only through update(), so a change made between two calls is heard
    // from the first frame of the next one.
    void frames(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) capture->update(dt);
    }
    // Ends the run and rereads what it wrote.
    const AudioClip& finish() {
        // Leaves capture null: a test that wants to go on after finish() has to call fresh()
        // first.
        capture.reset();
        heard = decodeFile(file);
        return heard;
    }
    // The samples are interleaved, left at 2 * frame and right just after it. at() throws past the
    // end, so a capture that is too short fails the test instead of reading outside the vector.
    float left(std::int64_t frame) const { return heard.samples.at(static_cast<std::size_t>(2 * frame)); }
    float right(std::int64_t frame) const {
        return heard.samples.at(static_cast<std::size_t>(2 * frame + 1));
    }
    // The largest |sample| in the frames [from, to).
    float peak(std::int64_t from, std::int64_t to) const {
        // Covers both channels, and gives 0 for an empty range. Tests compare it with exactly 0
        // where they want true silence.
        float p = 0;
        for (std::int64_t i = from; i < to; ++i) p = std::max({p, std::abs(left(i)), std::abs(right(i))});
        return p;
    }
};

TEST_F(AudioCaptureTest, AToneSoundsFromTheFrameItStartsInWithItsOwnAmplitude) {
    struct Case {
        float frameTime;
        int silentFrames;
    };
    // The shortest case still runs 20 updates of 0.01 s after the start, 0.2 s in all, so the 0.1
    // s clip ends well inside each capture.
    const Case cases[] = {{1 / 60.0f, 10}, {1 / 60.0f, 7}, {0.01f, 3}, {1 / 30.0f, 5}, {0.0137f, 11}};
    const auto beep = tone(441, 0.5f, 0.1f);  // 4410 frames, 100 per period
    for (const Case& c : cases) {
        fresh();
        frames(c.silentFrames, c.frameTime);
        capture->start(beep, 1, false, 0);
        frames(20, c.frameTime);
        EXPECT_EQ(capture->frames(), framesAfter(c.silentFrames + 20, c.frameTime)) << c.frameTime;
        finish();
        // The clip must begin on the very first frame of the update that follows start(): after 10
        // updates of 1/60 s that is frame 7350.
        const std::int64_t at = framesAfter(c.silentFrames, c.frameTime);
        EXPECT_EQ(peak(0, at), 0.0f) << c.frameTime;
        for (std::int64_t i = 0; i < 4410; ++i) {
            float want = beep->samples[static_cast<std::size_t>(i)];
            ASSERT_NEAR(left(at + i), want, kLsb) << c.frameTime << " at " << i;
            ASSERT_EQ(left(at + i), right(at + i)) << "a mono clip is in both channels";
        }
        // With 100 frames per period the sine's crest falls exactly on frame 25, so the peak is
        // the full amplitude.
        EXPECT_NEAR(peak(at, at + 4410), 0.5f, kLsb);
        EXPECT_EQ(peak(at + 4410, static_cast<std::int64_t>(heard.frameCount())), 0.0f)
            << c.frameTime << ": silent after the clip";
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(AudioCaptureTest, ClipsOfOtherRatesAreResampledToTheirOwnLengthAndPitch) {
    const int rates[] = {8000, 11025, 22050, 32000, 48000, 96000};
    for (int rate : rates) {
        fresh();
        const auto beep = tone(220, 0.5f, 0.25f, rate);
        capture->start(beep, 1, false, 0);
        frames(30);
        finish();
        // Linear interpolation of a 220 Hz tone: far below a percent of full scale even at 8 kHz.
        const auto want = [](std::int64_t i) {
            return 0.5 * std::sin(2 * std::numbers::pi * 220 * static_cast<double>(i) / kRate);
        };
        const auto frameCount = static_cast<std::int64_t>(beep->frameCount());
        // Up to here both neighbours of an output frame lie in the clip. At 8000 Hz the clip has
        // 2000 frames, and 1999 * 44100 / 8000 gives 11019; later frames blend into silence and
        // would miss the sine.
        const std::int64_t lastInside = (frameCount - 1) * kRate / rate;  // before the fade to 0
        for (std::int64_t i = 0; i <= lastInside; ++i)
            ASSERT_NEAR(left(i), want(i), 0.006) << rate << " Hz at " << i;
        // The clip's length in capture frames, rounded up so that a last partial frame counts. At
        // 8000 Hz, 2000 frames become 11025.
        const std::int64_t length = (frameCount * kRate + rate - 1) / rate;
        EXPECT_NE(left(length - 2), 0.0f) << rate;
        EXPECT_EQ(peak(length, length + 2000), 0.0f) << rate << " Hz: ends at its length";
    }
    auto stereo = std::make_shared<AudioClip>();
    stereo->sampleRate = 22050;
    stereo->channels = 2;
    stereo->samples = {0.25f, -0.5f, 0.25f, -0.5f, 0.75f, 0.5f};
    stereo->length = 3 / 22050.0f;
    fresh();
    capture->start(stereo, 1, false, 0);
    frames(1);
    finish();
    // At half the capture rate each clip frame is followed by its mean with the next: 0.25 and
    // 0.75 give 0.5 at index 3. The last frame has no successor and is averaged with silence, so
    // 0.75 gives 0.375.
    const float leftWant[] = {0.25f, 0.25f, 0.25f, 0.5f, 0.75f, 0.375f};
    const float rightWant[] = {-0.5f, -0.5f, -0.5f, 0.0f, 0.5f, 0.25f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(left(i), leftWant[i], kLsb) << i;
        EXPECT_NEAR(right(i), rightWant[i], kLsb) << i;
    }
    EXPECT_EQ(left(6), 0.0f);
}

TEST_F(AudioCaptureTest, VolumeAndMasterVolumeScaleAndASumClampsAtFullScale) {
    struct Case {
        float volume, master;
        int voices;
        float value, want;
    };
    // The expected value is volume * master * voices * value, clamped. The positive limit is one
    // step below 1, as 16 bits hold no +32768. The last case shows that the master volume comes
    // before the clamp: 3 * 0.6 * 0.5 is 0.9, whereas clamping first would give about 0.5.
    const Case cases[] = {
        {1, 1, 1, 0.5f, 0.5f},     {0.5f, 1, 1, 0.5f, 0.25f},
        {1, 0.5f, 1, 0.5f, 0.25f}, {0.5f, 0.5f, 1, 0.8f, 0.2f},
        {0, 1, 1, 0.5f, 0},        {1, 0, 1, 0.5f, 0},
        {1, 1, 2, 0.3f, 0.6f},     {1, 1, 3, 0.6f, 32767 / 32768.0f},
        {1, 1, 3, -0.6f, -1},      {1, 0.5f, 3, 0.6f, 0.9f},
    };
    for (const Case& c : cases) {
        fresh();
        capture->setMasterVolume(c.master);
        for (int v = 0; v < c.voices; ++v) capture->start(level(c.value, 1), c.volume, false, 0);
        frames(3);
        finish();
        EXPECT_NEAR(left(0), c.want, kLsb)
            << c.volume << " " << c.master << " " << c.voices << " " << c.value;
        // Three updates make 2205 frames, so frame 2000 lies in the last one and shows that the
        // level holds across updates.
        EXPECT_NEAR(right(2000), c.want, kLsb);
    }

    fresh();
    VoiceId v = capture->start(level(0.5f, 1), 1, false, 0);
    frames(1);
    capture->setVolume(v, 0.5f);
    frames(1);
    capture->setMasterVolume(0.5f);
    frames(1);
    finish();
    // Frames 735 and 1470, the first of the second and third updates. The checks on either side of
    // each prove that the level steps there without a fade.
    const std::int64_t one = framesAfter(1, 1 / 60.0f), two = framesAfter(2, 1 / 60.0f);
    EXPECT_NEAR(left(one - 1), 0.5f, kLsb);
    EXPECT_NEAR(left(one), 0.25f, kLsb) << "a volume change counts from the next update";
    EXPECT_NEAR(left(two - 1), 0.25f, kLsb);
    EXPECT_NEAR(left(two), 0.125f, kLsb) << "so does a master volume change";
}

TEST_F(AudioCaptureTest, PauseIsSilenceAndTheVoicesGoOnWhereTheyWere) {
    const auto slope = ramp(kRate);  // one second
    capture->start(slope, 1, false, 0);
    frames(10);
    capture->setPaused(true);
    capture->start(level(0.25f, 0.05f), 1, false, 0);
    // Paused updates still add frames to the file, so time passes in the capture while the voices
    // stand still.
    frames(30);
    capture->setPaused(false);
    frames(10);
    finish();
    // Frames 7350 and 29400. The ramp's value gives its position, so at 29400 it must read 7350 /
    // 44100 again, plus the 0.25 of the second voice. That voice lasts 2205 frames and is gone at
    // resumed + 2205.
    const std::int64_t paused = framesAfter(10, 1 / 60.0f), resumed = framesAfter(40, 1 / 60.0f);
    EXPECT_NEAR(left(paused - 1), slope->samples[paused - 1], kLsb);
    EXPECT_EQ(peak(paused, resumed), 0.0f) << "nothing while paused";
    EXPECT_NEAR(left(resumed), slope->samples[paused] + 0.25f, kLsb)
        << "the ramp goes on from where it stood, with the voice started while paused";
    EXPECT_NEAR(left(resumed + 2205), slope->samples[paused + 2205], kLsb) << "the 0.05 s voice has ended";
}

TEST_F(AudioCaptureTest, ALoopRepeatsFromItsOffsetUntilItIsStoppedOrLetGo) {
    const auto slope = ramp(441);  // 10 ms
    VoiceId loop = capture->start(slope, 1, true, 330.0f / kRate);
    frames(6);  // 0.1 s
    capture->stop(loop);
    EXPECT_EQ(capture->voiceCount(), 0u) << "a looping voice goes at once";
    // One update of silence between the loops, so that the end of the first can be told from the
    // start of the second.
    frames(1);
    VoiceId once = capture->start(slope, 1, true, 0);
    frames(1);
    capture->setLoop(once, false);
    frames(1);
    finish();
    const std::int64_t stopped = framesAfter(6, 1 / 60.0f);
    for (std::int64_t i = 0; i < stopped; ++i)
        ASSERT_NEAR(left(i), slope->samples[static_cast<std::size_t>((i + 330) % 441)], kLsb) << i;
    EXPECT_EQ(peak(stopped, framesAfter(7, 1 / 60.0f)), 0.0f) << "silent from the stop on";
    // Let go, the second loop plays on to the end of the pass it is in and no further.
    const std::int64_t from = framesAfter(7, 1 / 60.0f), letGo = framesAfter(8, 1 / 60.0f);
    // Rounds the time played up to whole passes of 441 frames. The loop starts at 5145 and is let
    // go at 5880, after 735 frames; that is inside its second pass, so it ends at 5145 + 882 =
    // 6027.
    const std::int64_t end = from + (letGo - from + 440) / 441 * 441;
    EXPECT_NEAR(left(end - 1), slope->samples[440], kLsb);
    EXPECT_EQ(peak(end, end + 500), 0.0f);

    // At half the rate, the sample between the last frame and the first is their mean.
    fresh();
    capture->start(clipOf(22050, 2, [](int i) { return i == 0 ? 0.2f : 0.6f; }), 1, true, 0);
    frames(1);
    finish();
    // Index 3 is the seam: 0.6 blends with the 0.2 the loop returns to and gives 0.4. Blending
    // with silence, as at the end of a single play, would give 0.3.
    const float want[] = {0.2f, 0.4f, 0.6f, 0.4f, 0.2f, 0.4f, 0.6f, 0.4f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(left(i), want[i], kLsb) << i;
}

TEST_F(AudioCaptureTest, AStopSilencesAtOnceUnlessTheClipEndsWithinTheUpdate) {
    const auto slope = ramp(kRate);
    VoiceId v = capture->start(slope, 1, false, 0);
    frames(5);
    capture->stop(v);
    capture->stop(v);  // a second stop, and one of a voice never started, do nothing
    capture->stop(999);
    frames(5);
    // 10 ms left when the engine sees the end within the next 1/60 s frame: it plays out.
    VoiceId ending = capture->start(slope, 1, false, 0.99f);
    capture->stop(ending);
    frames(5);
    finish();
    const std::int64_t stopped = framesAfter(5, 1 / 60.0f), tail = framesAfter(10, 1 / 60.0f);
    // Frame 3674 of the ramp is about 0.083, so the voice was audible right up to the stop.
    EXPECT_GT(left(stopped - 1), 0.08f);
    EXPECT_EQ(peak(stopped, tail), 0.0f);
    EXPECT_NEAR(left(tail), slope->samples[43659], kLsb);
    EXPECT_NEAR(left(tail + 440), slope->samples[kRate - 1], kLsb);
    EXPECT_EQ(left(tail + 441), 0.0f);
}

TEST_F(AudioCaptureTest, TheFileIsAValidWaveWhileTheRunGoesOnAndAtItsEnd) {
    const auto beep = tone(441, 0.5f, 2);
    capture->start(beep, 1, false, 0);
    // 14700 frames, still short of the 22050 that make a block.
    frames(20);
    EXPECT_EQ(decodeFile(file).frameCount(), 0u) << "less than half a second: nothing written yet";
    // 70 updates make 51451 frames: two full blocks are on disk and the other 7351 still wait in
    // memory.
    frames(50);
    const AudioClip early = decodeFile(file);
    EXPECT_EQ(early.sampleRate, kRate);
    EXPECT_EQ(early.channels, 2);
    EXPECT_EQ(early.frameCount(), 2u * kRate / 2) << "one second of half-second blocks";
    // Writes out the partly filled block too, so the file catches up with the frame count.
    capture->flush();
    EXPECT_EQ(static_cast<std::int64_t>(decodeFile(file).frameCount()), capture->frames());
    // One more update after the flush checks that a block written early neither loses nor repeats
    // frames.
    frames(1);
    // Read before finish(), which destroys the capture.
    const std::int64_t total = capture->frames();
    finish();
    EXPECT_EQ(heard.sampleRate, kRate);
    EXPECT_EQ(heard.channels, 2);
    EXPECT_EQ(static_cast<std::int64_t>(heard.frameCount()), total);
    EXPECT_EQ(total, framesAfter(71, 1 / 60.0f));
    for (std::size_t i = 0; i < early.samples.size(); ++i)
        ASSERT_EQ(early.samples[i], heard.samples[i]) << "written once, never rewritten: " << i;
}

TEST_F(AudioCaptureTest, TheSameRunCapturesTheSameBytes) {
    // Mixes resampling, a loop with an offset, volumes, a pause and a stop, so that a result that
    // varied from run to run in one of them would change the bytes.
    const auto run = [&] {
        fresh();
        capture->start(tone(300, 0.4f, 0.7f, 22050), 0.8f, false, 0);
        frames(13);
        VoiceId loop = capture->start(ramp(1000, 11025), 0.5f, true, 0.03f);
        capture->setMasterVolume(0.7f);
        frames(17);
        capture->setPaused(true);
        frames(4);
        capture->setPaused(false);
        capture->stop(loop);
        frames(40);
        // The capture has to be closed before the file is read, or its last block and final header
        // could be absent.
        capture.reset();
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string first = run();
    // A 44-byte header, then 4 bytes a frame: two channels of 16 bits. The 13 + 17 + 4 + 40 = 74
    // updates make 54391 frames, hence 217608 bytes.
    EXPECT_EQ(first.size(), 44 + 4 * static_cast<std::size_t>(framesAfter(74, 1 / 60.0f)));
    EXPECT_EQ(run(), first);
}

TEST_F(AudioCaptureTest, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    // The directory "missing" is not created, so the constructor cannot open the file and has to
    // throw.
    const auto where = dir.path / "missing" / "run.wav";
    try {
        CaptureBackend refused(where);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(where.string()), std::string::npos) << e.what();
    }
}

// Under the audio system, as the game uses it: the engine's clocks decide, the capture hears.
struct AudioCaptureUnderTheEngineTest : AudioCaptureTest {
    // The base fixture's capture is null from here on, so these tests use run() and end() in place
    // of frames() and finish(). This pointer only observes, and is valid until end().
    CaptureBackend* backend = capture.release();  // owned by the audio system below
    World world;
    AudioSystem& audio =
        world.addSystem(std::make_unique<AudioSystem>(std::unique_ptr<AudioBackend>(backend)));
    Scene& scene = world.addScene(std::make_unique<Scene>("Level"));

    AudioSource& source(std::shared_ptr<const AudioClip> clip) {
        AudioSource& s = world.createObject("Sound", nullptr, &scene).add<AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }
    void run(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    const AudioClip& end() {
        // Replacing the backend destroys it, which completes the file; anything wanted from the
        // backend pointer has to be read before.
        audio.setBackend(nullptr);  // the capture is finished as it goes
        heard = decodeFile(file);
        return heard;
    }
};

TEST_F(AudioCaptureUnderTheEngineTest, AClipThatTheEngineEndsIsHeardToItsLastSample) {
    const float times[] = {1 / 60.0f, 0.01f, 0.02f, 1 / 30.0f};
    const auto clip = level(0.5f, 0.1f);  // 4410 frames
    AudioSource& s = source(clip);
    // Summed in whole ticks because the frame time changes between rounds, which framesAfter()
    // cannot express. The second round starts after 333340 ticks, at frame 14700.
    std::int64_t ticks = 0;
    std::vector<std::int64_t> starts;
    for (float dt : times) {
        s.play();
        starts.push_back(ticks * kRate / 1000000);
        for (int i = 0; i < 20; ++i) {
            world.frame(dt);
            ticks += PlayClock::ticks(dt);
        }
        EXPECT_FALSE(s.isPlaying()) << dt;
        // The voice must be gone from the backend as well, not just ended for the source.
        EXPECT_EQ(backend->voiceCount(), 0u) << dt;
    }
    end();
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::int64_t from = starts[k];
        EXPECT_NEAR(left(from + 4409), 0.5f, kLsb) << times[k] << ": the last sample sounds";
        EXPECT_EQ(peak(from + 4410, from + 5000), 0.0f) << times[k];
        EXPECT_NEAR(peak(from, from + 4410), 0.5f, kLsb);
    }
}

TEST_F(AudioCaptureUnderTheEngineTest, TheListenerPauseAndVolumeAndOneShotsReachTheCapture) {
    // The pause and master volume functions below take no world, so this one is made current for
    // them and cleared again before it is destroyed.
    World::setCurrent(&world);
    const auto slope = ramp(kRate);
    AudioSource& music = source(slope);
    music.setVolume(0.5f);
    music.play();
    run(30);
    setAudioPaused(true);
    run(30);
    setAudioPaused(false);
    setMasterVolume(0.5f);
    source(level(0.2f, 0.05f)).playOneShot();
    run(25);
    World::setCurrent(nullptr);
    // The 30 paused frames do not count, leaving 30 + 25. The step is 1/60 s rounded to a whole
    // tick; 55 / 60 itself would miss by more than the tolerance.
    EXPECT_NEAR(music.time(), 55 * 0.016667f, 1e-5f);
    end();
    // Frames 22050 and 44100. The ramp stands at 0.5 when paused, so on the resume the capture
    // must read 0.5 * (0.5 * 0.5 + 0.2) = 0.225.
    const std::int64_t half = framesAfter(30, 1 / 60.0f), back = framesAfter(60, 1 / 60.0f);
    EXPECT_NEAR(left(half - 1), 0.5f * slope->samples[half - 1], kLsb);
    EXPECT_EQ(peak(half, back), 0.0f);
    EXPECT_NEAR(left(back), 0.5f * (0.5f * slope->samples[half] + 0.2f), kLsb);
    EXPECT_NEAR(left(back + 2205), 0.25f * slope->samples[half + 2205], kLsb) << "the one-shot ended";
}

}  // namespace
