// Audio sources on the engine's clock: clip ends under different frame times, the listener's
// pause, one-shots beside the main voice, looping, switching off, clones, scene fields, and what
// the backend is told.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/audio/register.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "wav_bytes.h"

using namespace platform;

namespace {

// One voice as the backend was told of it. A source's calls reach the recording backend through
// the audio system, the backend writes them into the test's Heard, and the tests advance the
// world's frames and compare what was heard with the source's own clock. A stopped voice keeps its
// entry and just loses `live`, so indexes stay valid. The clip pointer owns nothing and serves to
// compare identity.
struct Voice {
    const AudioClip* clip;
    float volume;
    bool loop;
    float offset;
    bool live = true;
};

// What a backend was told; owned by the test so that it outlives a backend swap.
struct Heard {
    std::vector<Voice> voices;  // voice id = index + 1
    // A negative value stands for "not told yet"; the volumes that the tests expect here are 0 or
    // more.
    float master = -1;
    // Empty until the backend is told, so that silence differs from being told false.
    std::optional<bool> paused;
    int liveCount() const {
        int n = 0;
        for (const Voice& v : voices) n += v.live;
        return n;
    }
    const Voice& last() const { return voices.back(); }
};

class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(Heard& heard) : heard_(heard) {}
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                  float offset) override {
        heard_.voices.push_back({clip.get(), volume, loop, offset});
        // The size after the push is the new index plus one, so the first voice gets 1 and no
        // voice gets 0.
        return static_cast<VoiceId>(heard_.voices.size());
    }
    void stop(VoiceId id) override { voice(id).live = false; }
    void setVolume(VoiceId id, float volume) override { voice(id).volume = volume; }
    void setLoop(VoiceId id, bool loop) override { voice(id).loop = loop; }
    void setMasterVolume(float volume) override { heard_.master = volume; }
    void setPaused(bool paused) override { heard_.paused = paused; }

private:
    // An id that was never handed out, 0 included, is out of range and makes at() throw, so a
    // wrong id fails the test. The id of a stopped voice is still accepted.
    Voice& voice(VoiceId id) { return heard_.voices.at(id - 1); }
    Heard& heard_;
};

std::shared_ptr<const AudioClip> clipOf(float seconds, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = 1;
    c->samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
    // Taken from the frames actually stored, not from `seconds`, because the sample count was cut
    // to a whole number. One second at the default rate gives 1000 samples and a length of 1.
    c->length = static_cast<float>(c->frameCount()) / rate;
    return c;
}

struct AudioTest : ::testing::Test {
    Heard heard, next;  // before the world: its sources still talk to a backend as it goes
    World world;
    AudioSystem& audio =
        world.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(heard)));
    Scene& scene = world.addScene(std::make_unique<Scene>("Level"));
    std::shared_ptr<const AudioClip> second = clipOf(1.0f);

    AudioSource& source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        AudioSource& s = world.createObject("Sound", nullptr, &scene).add<AudioSource>();
        s.setClip(std::move(clip));
        s.setLoop(loop);
        return s;
    }
    void frames(int n, float dt = 0.01f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

TEST_F(AudioTest, AClipStopsAtItsLengthWhateverTheFrameTime) {
    struct Case {
        float frameTime;
        int framesToEnd;
    };
    // The 1 s clip ends in the first frame in which its clock reaches the length. With 0.25 s that
    // is the fourth, at exactly 1.0; with 0.3 s the third frame is at 0.9 and plays on, and the
    // fourth passes the end at 1.2.
    const Case cases[] = {{0.01f, 100}, {1 / 60.0f, 60}, {0.02f, 50}, {0.25f, 4}, {0.3f, 4}};
    for (const auto& c : cases) {
        AudioSource& s = source(second);
        s.play();
        frames(c.framesToEnd - 1, c.frameTime);
        EXPECT_TRUE(s.isPlaying()) << c.frameTime;
        EXPECT_NEAR(s.time(), (c.framesToEnd - 1) * c.frameTime, 1e-4f) << c.frameTime;
        EXPECT_EQ(heard.liveCount(), 1) << c.frameTime;
        frames(1, c.frameTime);
        EXPECT_FALSE(s.isPlaying()) << c.frameTime;
        EXPECT_EQ(s.time(), 0) << c.frameTime;
        EXPECT_EQ(heard.liveCount(), 0) << c.frameTime << ": the voice is released";
    }
}

TEST_F(AudioTest, TheListenerPauseFreezesClocksAndTheTimeScaleDoesNot) {
    // The pause functions below take no world, so the test's own has to be the current one first.
    World::setCurrent(&world);
    AudioSource& s = source(second);
    s.play();
    frames(30);
    setAudioPaused(true);
    EXPECT_TRUE(audioPaused());
    EXPECT_EQ(heard.paused, true);
    s.playOneShot(clipOf(0.1f));
    // These 200 frames are 2 s, longer than both the 1 s clip and the 0.1 s one-shot, so either
    // would have ended if its clock had run.
    frames(200);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-6f);
    EXPECT_EQ(heard.liveCount(), 2) << "the one-shot waits too";

    setAudioPaused(false);
    EXPECT_EQ(heard.paused, false);
    world.time().timeScale = 0;
    // Ten frames add 0.1 s to the 0.3 s from before the pause, and that is also the one-shot's
    // whole length.
    frames(10);
    EXPECT_NEAR(s.time(), 0.4f, 1e-6f) << "real time moves the clock";
    EXPECT_EQ(heard.liveCount(), 1) << "the 0.1 s one-shot has ended";
    // The world goes away with the fixture, so it must not stay behind as the current one.
    World::setCurrent(nullptr);
}

TEST_F(AudioTest, OneShotsOverlapTheMainVoiceWithoutRestartingIt) {
    AudioSource& s = source(second);
    s.setVolume(0.8f);
    s.play();
    frames(50);
    // Without an argument the one-shot uses the source's own clip, at the source's volume.
    s.playOneShot();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-6f);
    ASSERT_EQ(heard.voices.size(), 2u);
    EXPECT_TRUE(heard.voices[0].live) << "the main voice goes on";
    EXPECT_EQ(heard.last().clip, second.get());
    EXPECT_FLOAT_EQ(heard.last().volume, 0.8f);

    s.playOneShot(clipOf(0.2f), 0.5f);
    // 0.8 times 0.5.
    EXPECT_FLOAT_EQ(heard.last().volume, 0.4f) << "the source's volume times the scale";
    // These 20 frames are 0.2 s, the short clip's whole length. The first one-shot, of 1 s,
    // started at the same moment and still has 0.8 s to go.
    frames(20);
    EXPECT_FALSE(heard.voices[2].live) << "the short one-shot ended at its length";
    EXPECT_TRUE(heard.voices[1].live);
    EXPECT_NEAR(s.time(), 0.7f, 1e-6f);

    AudioSource& quiet = source(second);
    quiet.playOneShot();
    EXPECT_FALSE(quiet.isPlaying()) << "a one-shot is not the main voice";
    quiet.playOneShot(nullptr);
    // Four voices: the main one, its two one-shots and the quiet source's one-shot. The call with
    // a null clip adds none.
    EXPECT_EQ(heard.voices.size(), 4u) << "no clip, no voice";
}

TEST_F(AudioTest, ALoopingClipWrapsAndStopAndPlayStartOver) {
    AudioSource& s = source(second, true);
    s.play();
    // 125 frames are 1.25 s, one whole pass of the clip and 0.25 s of the next. The backend is not
    // asked for a second voice at the wrap; it was told to loop.
    frames(125);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-6f);
    ASSERT_EQ(heard.voices.size(), 1u);
    EXPECT_TRUE(heard.voices[0].loop && heard.voices[0].live);

    s.play();
    EXPECT_EQ(s.time(), 0);
    EXPECT_FALSE(heard.voices[0].live) << "play restarts: the old voice stops";
    frames(10);
    EXPECT_NEAR(s.time(), 0.1f, 1e-6f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    EXPECT_EQ(heard.liveCount(), 0);
    frames(10);
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioTest, SwitchedOffOrDestroyedSourcesFallSilent) {
    const std::pair<const char*, std::function<void(AudioSource&)>> ways[] = {
        {"object made inactive", [](AudioSource& s) { s.object().setActive(false); }},
        {"source disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object destroyed", [this](AudioSource& s) { world.destroy(&s.object()); }},
    };
    for (const auto& [name, switchOff] : ways) {
        AudioSource& s = source(second);
        s.play();
        s.playOneShot();
        frames(1);
        // The source may be destroyed by this call, so it is not used afterwards. The voices are
        // counted one frame later, which leaves that frame for the release.
        switchOff(s);
        frames(1);
        EXPECT_EQ(heard.liveCount(), 0) << name;
    }
    AudioSource& off = source(second);
    off.object().setActive(false);
    off.play();
    EXPECT_FALSE(off.isPlaying()) << "an inactive source does not start";
}

TEST_F(AudioTest, ClonesAndSceneFieldsStartSilentUnlessTheyPlayOnCreate) {
    AudioSource& s = source(second);
    s.play();
    frames(30);
    // The clone takes over the clip but not the running clock or the voice, so it starts from 0
    // while the original stands at 0.3 s.
    AudioSource& copy = *world.instantiate(s.object()).get<AudioSource>();
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.time(), 0);
    EXPECT_FLOAT_EQ(copy.clipLength(), 1.0f);
    copy.play();
    frames(10);
    EXPECT_NEAR(copy.time(), 0.1f, 1e-6f);
    EXPECT_NEAR(s.time(), 0.4f, 1e-6f);

    wavbytes::TempDir dir("source");
    std::filesystem::create_directories(dir.path / "sounds");
    std::filesystem::copy_file(std::filesystem::path(IRONPAW_TEST_FIXTURES) / "audio" / "left_tone.ogg",
                               dir.path / "sounds" / "beep.ogg");
    Resources resources(dir.path);
    Resources* before = Resources::current();
    // The clip path is looked up in this temporary content folder. The object is local, so the
    // previous one is put back at the end of the test.
    Resources::setCurrent(&resources);
    Registry registry;
    registerAudioComponents(registry);
    const ComponentType* type = registry.find("AudioSource");
    ASSERT_TRUE(type);
    LoadContext ctx{&resources};
    // The component is filled in before it belongs to an object, because playOnCreate takes effect
    // when it is added and needs the clip and volume by then.
    auto made = type->make();
    type->field("clip")->read(*made, Json("sounds/beep"), ctx);
    type->field("volume")->read(*made, Json(0.5), ctx);
    type->field("loop")->read(*made, Json(false), ctx);
    type->field("playOnCreate")->read(*made, Json(true), ctx);
    // A clip that does not exist and a volume above 1. The checks on path and volume further down
    // show that the refused reads left the earlier values in place.
    const std::pair<const char*, Json> refused[] = {{"clip", Json("sounds/none")}, {"volume", Json(1.5)}};
    for (const auto& [field, value] : refused)
        EXPECT_THROW(type->field(field)->read(*made, value, ctx), ContentError) << field;

    Object& holder = world.createObject("Music", nullptr, &scene);
    auto& music = static_cast<AudioSource&>(holder.addComponent(std::move(made)));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clipPath(), "sounds/beep");
    EXPECT_FLOAT_EQ(music.clipLength(), 0.1f);
    EXPECT_FLOAT_EQ(heard.last().volume, 0.5f);
    // Unlike the clone above, this one comes from a source that has playOnCreate set.
    EXPECT_TRUE(world.instantiate(holder).get<AudioSource>()->isPlaying()) << "a clone plays on its creation";
    Resources::setCurrent(before);
}

TEST_F(AudioTest, ListenerSettingsAndVoicesCarryOverToANewBackend) {
    audio.setMasterVolume(1.5f);
    // 1.5 is clamped to 1, not refused as the scene field's volume is.
    EXPECT_EQ(audio.masterVolume(), 1.0f);
    audio.setMasterVolume(0);
    EXPECT_EQ(heard.master, 0.0f);
    AudioSource& s = source(second);
    s.play();
    frames(30);
    s.playOneShot(clipOf(0.5f));
    // At this point the main voice has played 30 + 10 frames, or 0.4 s, and the one-shot 10
    // frames, or 0.1 s. The new backend must start them at these offsets.
    frames(10);
    // Paused before the swap, so the new backend has to be told of a state that was set on the old
    // one.
    audio.setPaused(true);

    audio.setBackend(std::make_unique<RecordingBackend>(next));
    EXPECT_EQ(next.master, 0.0f);
    EXPECT_EQ(next.paused, true);
    ASSERT_EQ(next.voices.size(), 2u);
    EXPECT_NEAR(next.voices[0].offset, 0.4f, 1e-6f);
    EXPECT_NEAR(next.voices[1].offset, 0.1f, 1e-6f);
    audio.setPaused(false);
    // 40 frames bring the one-shot from 0.1 s to its length of 0.5 s, and the main voice from 0.4
    // s to 0.8 s.
    frames(40);
    EXPECT_FALSE(next.voices[1].live) << "the one-shot ends on the new backend's side too";
    EXPECT_NEAR(s.time(), 0.8f, 1e-6f);
}

}  // namespace
