// The OpenAL backend (OpenAL Soft on the desktop): the engine's voices on a sound device.
//
// Each clip becomes one 16-bit buffer, made on its first use and kept while the clip lives; each
// voice plays on a source from a pool that grows on demand up to kMaxSources (past that a voice
// is not heard). The per-voice volume is the source's gain, the master volume the listener's
// gain. Pausing pauses every playing source and resuming plays them on; a voice started while
// paused waits for the resume. update() hands finished sources back to the pool.
//
// The device plays in real time while the engine's clocks are authoritative; a stop of a
// non-looping voice that has less than kTailSeconds to go lets it finish, so that the end of a
// clip that the engine sees a little early is not cut off.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace platform {

class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int kMaxSources = 64;
    static constexpr float kTailSeconds = 0.1f;

    // Opens the default device; nullptr when there is none. The sound libraries' own complaints
    // while trying are kept off stderr: whoever calls this says what a user must know.
    static std::unique_ptr<OpenAlBackend> open();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                  float offset) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;
    void update(float realDt) override;

    // For tests: the device's name, the buffers and sources made, the voices that sound.
    const char* deviceName() const;
    std::size_t bufferCount() const;
    std::size_t sourceCount() const;
    std::size_t voiceCount() const;

private:
    struct State;
    explicit OpenAlBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace platform
