// The capture backend: our own mixer, writing what a player would hear into a WAV file.
//
// Every voice is mixed (its volume times the master volume) into 44.1 kHz stereo 16-bit PCM as
// the engine's real frame time advances: update(realDt) adds exactly that much time, counted in
// the engine's whole microseconds, so the sample count after any number of frames is
// floor(microseconds × 44100 / 10^6) and a run with a fixed frame time captures the same bytes
// every time. A voice started during a frame sounds from the first sample of that frame's update.
// Clips of another rate are resampled linearly; mono clips go to both channels. A start offset
// is taken to the nearest frame of the clip. While paused the
// capture goes on with silence and the voices hold their place. A sum beyond full scale is
// clamped, never wrapped.
//
// A stop silences a voice at once, except a non-looping voice that would end by itself within
// the next update: that is the engine seeing the clip's end, and its last samples still sound.
//
// The file is written as the run goes, half a second of audio at a time, each time followed by
// a header that counts it, and finished in the destructor: the file on disk is a valid WAV file
// at any moment, and a run that is killed leaves one too.
// Steady state allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class CaptureBackend final : public AudioBackend {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Creates or truncates `file`. Throws std::runtime_error with a one-line reason when it
    // cannot be written. A later write failure is said once on `err`, when given.
    explicit CaptureBackend(const std::filesystem::path& file, std::ostream* err = nullptr);
    ~CaptureBackend() override;
    CaptureBackend(const CaptureBackend&) = delete;
    CaptureBackend& operator=(const CaptureBackend&) = delete;

    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                  float offset) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;
    void update(float realDt) override;

    // Writes out what is mixed and makes the header count it.
    void flush();
    // Sample frames mixed so far, written out or not.
    std::int64_t frames() const { return produced_; }
    // Voices that still sound.
    std::size_t voiceCount() const { return voices_.size(); }

private:
    static constexpr int kChunk = 1024;             // frames mixed at a time
    static constexpr int kFlushFrames = kRate / 2;  // frames written at a time

    struct Voice {
        VoiceId id = 0;  // 0: stopped by the engine, ending by itself within this update
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        std::int64_t frame = 0;  // source frame under the read position
        std::int64_t phase = 0;  // between it and the next, in units of 1 / kRate
    };

    Voice* find(VoiceId id);
    void mix(std::int64_t count);
    // Adds up to `count` frames of `v` into mix_; false when the voice has ended.
    bool mixVoice(Voice& v, int count);
    void write(int count);
    void failed();

    std::filesystem::path path_;
    std::ofstream out_;
    std::ostream* err_;
    bool reported_ = false;

    std::vector<Voice> voices_;
    VoiceId last_ = 0;
    float master_ = 1;
    bool paused_ = false;

    std::int64_t ticks_ = 0;     // engine microseconds so far
    std::int64_t produced_ = 0;  // frames mixed so far
    std::int64_t written_ = 0;   // frames in the file
    int pending_ = 0;            // frames in bytes_, not yet in the file
    std::array<float, kChunk * kChannels> mix_{};
    std::vector<char> bytes_;
};

}  // namespace platform
