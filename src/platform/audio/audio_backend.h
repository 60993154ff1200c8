// Audio backends: what plays the voices that the engine's sources start.
//
// The engine keeps every play clock itself; a backend only renders. It is told when a voice
// starts (clip, volume before the master volume, loop, offset in seconds), changes or stops, and
// of the master volume and the listener pause. A voice started while paused starts paused.
// Stopping a voice the backend no longer knows (it ended there already) does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace platform {

using VoiceId = std::uint32_t;  // 0: no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                          float offset) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual void setPaused(bool paused) = 0;
    // Once per frame, after the clocks moved, with the real frame time.
    virtual void update(float realDt) { (void)realDt; }
};

// No device: plays nothing, so everything else works without sound. It reports nothing; the
// code that found no device says so.
class SilentBackend final : public AudioBackend {
public:
    VoiceId start(const std::shared_ptr<const AudioClip>&, float, bool, float) override { return ++last_; }
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setLoop(VoiceId, bool) override {}
    void setMasterVolume(float) override {}
    void setPaused(bool) override {}

private:
    VoiceId last_ = 0;
};

}  // namespace platform
