// The audio system: the listener (global pause and master volume), every source's clock, the
// one-shot voices, and the backend that renders them.
//
// The clocks move once per frame, after the per-frame callbacks, by the real frame time; while
// the listener is paused they stand still. The default backend is silent. Steady state allocates
// nothing: the source and one-shot lists keep their capacity.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/play_clock.h"
#include "platform/core/world.h"

namespace platform {

class AudioSystem : public System {
public:
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Swaps the backend; whatever plays goes on from its current position on the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);  // clamped to 0..1

    void lateFrame(World& world, float dt, float realDt) override;

    // Kept by the sources themselves.
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void startOneShot(const AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volume);
    void stopOneShots(const AudioSource& owner);
    std::size_t oneShotCount() const { return oneShots_.size(); }

private:
    struct OneShot {
        const AudioSource* owner;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        VoiceId voice;
        PlayClock clock;
    };
    void endOneShot(std::size_t i);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
};

// The listener of the running world (World::current()); without one, setters do nothing and
// getters read "not paused" and full volume.
void setAudioPaused(bool paused);
bool audioPaused();
void setMasterVolume(float volume);
float masterVolume();

}  // namespace platform
