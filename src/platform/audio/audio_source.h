// Audio sources: a clip with a volume and a loop flag, played on the engine's own clock.
//
// The main voice plays from the start with play(), goes back to 0 with stop(), and ends by itself
// at the end of a non-looping clip (isPlaying false, time 0); a looping clip wraps. One-shots
// overlap the main voice without touching it and end at their clip's end. The clock moves with
// real frame time (the time scale does not touch it) and stands still while the listener is
// paused, so game code reads the same positions whatever the backend. A source plays only once
// created and while its object is active and it is enabled; switched off, it falls silent.
// A clone of a source is silent until played (or until its creation, with playOnCreate).
//
// Scene fields: clip (sound resource path), volume (0..1), loop, playOnCreate.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/play_clock.h"
#include "platform/content/fields.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace platform {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& t);

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    void onCreate() override;
    void onDestroy() override;

    void play();
    void stop();
    // The source's own clip once more, over whatever plays.
    void playOneShot() { playOneShot(clip_, 1.0f); }
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_; }
    // Play position of the main voice in seconds; 0 when it is not playing.
    float time() const { return clock_.seconds(); }
    // Length of the source's clip in seconds; 0 without a clip.
    float clipLength() const { return clip_ ? clip_->length : 0.0f; }

    const std::string& clipPath() const { return clipPath_; }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Replaces the clip; the main voice stops.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnCreate() const { return playOnCreate_; }

private:
    friend class AudioSystem;
    bool active() const { return enabled() && object().activeInHierarchy(); }
    bool canPlay(const std::shared_ptr<const AudioClip>& clip) const;
    // One frame: `dt` microseconds of listener time (0 while paused).
    void tick(std::int64_t dt);
    void startVoice(AudioBackend& backend);

    std::string clipPath_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnCreate_ = false;

    AudioSystem* system_ = nullptr;
    bool playing_ = false;
    PlayClock clock_;
    VoiceId voice_ = 0;
};

// Plays a source from its start, when it is still there.
inline void play(const Ref<AudioSource>& source) {
    if (source) source->play();
}

}  // namespace platform
