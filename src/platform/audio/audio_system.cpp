// The listener and the clocks: sources and one-shots advance once per frame by real time.
#include "platform/audio/audio_system.h"

#include <algorithm>

namespace platform {

AudioSystem::AudioSystem() : AudioSystem(nullptr) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
    sources_.reserve(128);
    oneShots_.reserve(32);
    setBackend(std::move(backend));
}

// Null selects the silent backend. Volume and pause are set before any voice starts, so none
// begins at the wrong level or runs during a pause. Each restart replaces the stored voice id,
// since the old ids mean nothing to the new backend.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentBackend>();
    backend->setMasterVolume(masterVolume_);
    backend->setPaused(paused_);
    for (AudioSource* s : sources_)
        if (s->playing_) s->startVoice(*backend);
    for (OneShot& o : oneShots_) o.voice = backend->start(o.clip, o.volume, false, o.clock.seconds());
    // The old backend, released here, takes its voices with it.
    backend_ = std::move(backend);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = clamp01(volume);
    backend_->setMasterVolume(masterVolume_);
}

void AudioSystem::add(AudioSource& source) {
    // A source listed twice would have its clock advanced twice a frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

// The last entry fills the gap, so order is not kept; a source that is not listed is ignored.
void AudioSystem::remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    sources_.pop_back();
}

// The clip must not be null, as its length is read here; playOneShot checks that through canPlay.
void AudioSystem::startOneShot(const AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                               float volume) {
    OneShot o{&owner, std::move(clip), volume, 0, {}};
    // Reads o.clip because the parameter has been moved from.
    o.clock.start(o.clip->length);
    o.voice = backend_->start(o.clip, volume, false, 0);
    oneShots_.push_back(std::move(o));
}

// Moves the last one-shot into slot i, so callers that loop must go from the back: the entry moved
// in has then already been visited.
void AudioSystem::endOneShot(std::size_t i) {
    backend_->stop(oneShots_[i].voice);
    oneShots_[i] = std::move(oneShots_.back());
    oneShots_.pop_back();
}

void AudioSystem::stopOneShots(const AudioSource& owner) {
    for (std::size_t i = oneShots_.size(); i-- > 0;)
        if (oneShots_[i].owner == &owner) endOneShot(i);
}

void AudioSystem::lateFrame(World&, float, float realDt) {
    std::int64_t dt = paused_ ? 0 : PlayClock::ticks(realDt);
    for (AudioSource* s : sources_) s->tick(dt);
    for (std::size_t i = oneShots_.size(); i-- > 0;) {
        OneShot& o = oneShots_[i];
        // An inactive owner ends its one-shots even during a pause; otherwise a dt of 0 keeps them
        // without touching the clock.
        bool on = o.owner->active() && (dt == 0 || o.clock.advance(dt, false));
        if (!on) endOneShot(i);
    }
    // Gets the real time even while paused, so a backend such as the capture can go on writing
    // silence.
    backend_->update(realDt);
}

namespace {
// Null without a current world or when that world has no audio system, so callers must test it.
AudioSystem* listener() {
    World* w = World::current();
    return w ? w->system<AudioSystem>() : nullptr;
}
}  // namespace

void setAudioPaused(bool paused) {
    if (AudioSystem* a = listener()) a->setPaused(paused);
}
bool audioPaused() {
    AudioSystem* a = listener();
    return a && a->paused();
}
void setMasterVolume(float volume) {
    if (AudioSystem* a = listener()) a->setMasterVolume(volume);
}
float masterVolume() {
    AudioSystem* a = listener();
    return a ? a->masterVolume() : 1.0f;
}

}  // namespace platform
