// Audio sources: the main voice's clock and its voice on the backend; one-shots go to the system.
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/content/resources.h"
#include "platform/core/world.h"

namespace platform {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.resource("clip", &AudioSource::clipPath_, {"sound", AudioClip::kExtension});
    t.custom(
        "volume",
        [](AudioSource& s, const Json& j, LoadContext&) {
            std::string why;
            float v = 1;
            if (!readValue(j, v, why)) throw ContentError(why);
            // Scene data outside the range is refused, whereas setVolume clamps: 1.5 throws here
            // but becomes 1 there.
            if (v < 0 || v > 1) throw ContentError("a volume is 0 to 1, not " + j.dump());
            s.volume_ = v;
        },
        [](const AudioSource& s) { return writeValue(s.volume_); });
    t.field("loop", &AudioSource::loop_).field("playOnCreate", &AudioSource::playOnCreate_);
}

// The clone shares the clip, but system_, playing_, clock_ and voice_ keep their defaults, so it
// holds no claim on the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clipPath_(other.clipPath_),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnCreate_(other.playOnCreate_) {}

void AudioSource::onCreate() {
    system_ = world().system<AudioSystem>();
    if (system_) system_->add(*this);
    // A clip that is already set wins over the path. Loading comes before play(), because canPlay
    // refuses a null clip.
    if (!clip_ && !clipPath_.empty())
        if (Resources* r = Resources::current()) clip_ = r->load<AudioClip>(clipPath_);
    if (playOnCreate_) play();
}

void AudioSource::onDestroy() {
    if (!system_) return;
    // Both stops need system_, so it is cleared last. One-shots keep a raw pointer to this source
    // and must end before it goes.
    stop();
    system_->stopOneShots(*this);
    system_->remove(*this);
    system_ = nullptr;
}

bool AudioSource::canPlay(const std::shared_ptr<const AudioClip>& clip) const {
    return system_ && clip && clip->length > 0 && active();
}

void AudioSource::startVoice(AudioBackend& backend) {
    // The offset is 0 after play(), but setBackend also calls this mid-clip, and then the new
    // voice joins at the clock's position.
    voice_ = backend.start(clip_, volume_, loop_, clock_.seconds());
}

void AudioSource::play() {
    if (!canPlay(clip_)) return;
    if (playing_) system_->backend().stop(voice_);
    clock_.start(clip_->length);
    playing_ = true;
    startVoice(system_->backend());
}

void AudioSource::stop() {
    // Reset ahead of the early return, so time() reads 0 even if nothing was playing.
    clock_.position = 0;
    if (!playing_) return;
    playing_ = false;
    system_->backend().stop(voice_);
    voice_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!canPlay(clip)) return;
    // The volume is fixed at the start: 0.5 scaled by 3 gives 1.5, clamped to 1, and a later
    // setVolume reaches only the main voice.
    system_->startOneShot(*this, std::move(clip), clamp01(volume_ * volumeScale));
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clamp01(volume);
    if (playing_) system_->backend().setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (playing_) system_->backend().setLoop(voice_, loop_);
}

void AudioSource::tick(std::int64_t dt) {
    if (!playing_) return;
    // Checked even when dt is 0, so a source switched off during a pause still stops.
    if (!active()) return stop();
    if (dt > 0 && !clock_.advance(dt, loop_)) {
        playing_ = false;
        system_->backend().stop(voice_);
        voice_ = 0;
    }
}

}  // namespace platform
