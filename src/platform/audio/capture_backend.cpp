// The capture mixer: voices read with a fixed-point position and linear interpolation, summed in
// chunks, clamped to 16 bits and appended to a WAV file whose header follows the data.
#include "platform/audio/capture_backend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/audio/play_clock.h"

namespace platform {

namespace {

constexpr std::int64_t kTicksPerSecond = 1000000;
constexpr int kHeaderSize = 44;
constexpr int kBytesPerFrame = CaptureBackend::kChannels * 2;
// A stopped voice whose clip ends within this many frames after the next update still ends by
// itself: the engine's microsecond clock and the sample count round differently.
constexpr std::int64_t kEndSlack = 64;

void put16(char* p, std::uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
void put32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The scale of the engine's WAV reader (sample / 32768), so that a capture reads back as mixed.
std::int16_t toPcm(float x) {
    float scaled = std::clamp(x * 32768.0f, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

CaptureBackend::CaptureBackend(const std::filesystem::path& file, std::ostream* err)
    : path_(file), err_(err) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_)
        throw std::runtime_error("cannot write the audio capture " + file.string() + ": " +
                                 std::strerror(errno));
    voices_.reserve(64);
    bytes_.resize(static_cast<std::size_t>(kFlushFrames) * kBytesPerFrame);
    flush();
}

CaptureBackend::~CaptureBackend() {
    flush();
}

CaptureBackend::Voice* CaptureBackend::find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId CaptureBackend::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                              float offset) {
    VoiceId id = ++last_;
    if (!clip || clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2)) return id;
    const auto count = static_cast<std::int64_t>(clip->frameCount());
    if (count == 0) return id;

    // To the nearest frame of the clip: finer than that is not heard, and clips of the capture's
    // own rate are then copied sample for sample.
    auto frame = std::llround(std::max(0.0, static_cast<double>(offset) * clip->sampleRate));
    if (frame >= count) {
        if (!loop) return id;
        frame %= count;
    }
    voices_.push_back({id, clip, volume, loop, frame, 0});
    return id;
}

void CaptureBackend::stop(VoiceId id) {
    Voice* v = find(id);
    if (!v) return;
    if (v->loop || paused_) {
        *v = std::move(voices_.back());
        voices_.pop_back();
        return;
    }
    v->id = 0;  // the next update decides whether this is the clip's own end
}

void CaptureBackend::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) v->volume = volume;
}

void CaptureBackend::setLoop(VoiceId id, bool loop) {
    if (Voice* v = find(id)) v->loop = loop;
}

void CaptureBackend::setMasterVolume(float volume) {
    master_ = volume;
}

void CaptureBackend::setPaused(bool paused) {
    paused_ = paused;
}

void CaptureBackend::update(float realDt) {
    if (realDt <= 0) return;
    ticks_ += PlayClock::ticks(realDt);
    std::int64_t count = ticks_ * kRate / kTicksPerSecond - produced_;
    if (count <= 0) return;

    // A stopped voice that would go on past this update was stopped by the game: it goes now.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        const Voice& v = voices_[i];
        if (v.id != 0) continue;
        auto total = static_cast<std::int64_t>(v.clip->frameCount());
        std::int64_t left = (total - v.frame) * kRate - v.phase;  // in units of 1 / kRate source frames
        std::int64_t outFrames = (left + v.clip->sampleRate - 1) / v.clip->sampleRate;
        if (paused_ || outFrames > count + kEndSlack) {
            voices_[i] = std::move(voices_.back());
            voices_.pop_back();
        }
    }
    mix(count);
}

void CaptureBackend::mix(std::int64_t count) {
    while (count > 0) {
        int n = static_cast<int>(std::min<std::int64_t>(count, kChunk));
        std::fill_n(mix_.begin(), n * kChannels, 0.0f);
        if (!paused_) {
            for (std::size_t i = voices_.size(); i-- > 0;) {
                if (mixVoice(voices_[i], n)) continue;
                voices_[i] = std::move(voices_.back());
                voices_.pop_back();
            }
        }
        write(n);
        count -= n;
    }
}

bool CaptureBackend::mixVoice(Voice& v, int count) {
    const AudioClip& clip = *v.clip;
    const float* s = clip.samples.data();
    const int ch = clip.channels;
    const auto total = static_cast<std::int64_t>(clip.frameCount());
    const std::int64_t rate = clip.sampleRate;
    const float gain = v.volume * master_;
    for (int k = 0; k < count; ++k) {
        if (v.frame >= total) {
            if (!v.loop) return false;
            v.frame %= total;
        }
        const float* a = s + v.frame * ch;
        float l0 = a[0], r0 = a[ch - 1];
        float l1 = 0, r1 = 0;
        if (v.phase != 0) {
            std::int64_t next = v.frame + 1;
            if (next >= total && v.loop) next = 0;
            if (next < total) {
                const float* b = s + next * ch;
                l1 = b[0];
                r1 = b[ch - 1];
            }
        }
        float t = static_cast<float>(v.phase) / static_cast<float>(kRate);
        mix_[2 * k] += (l0 + (l1 - l0) * t) * gain;
        mix_[2 * k + 1] += (r0 + (r1 - r0) * t) * gain;
        v.phase += rate;
        if (v.phase >= kRate) {
            v.frame += v.phase / kRate;
            v.phase %= kRate;
        }
    }
    return v.loop || v.frame < total;
}

void CaptureBackend::write(int count) {
    for (int k = 0; k < count; ++k) {
        char* p = bytes_.data() + static_cast<std::ptrdiff_t>(pending_) * kBytesPerFrame;
        put16(p, static_cast<std::uint16_t>(toPcm(mix_[2 * k])));
        put16(p + 2, static_cast<std::uint16_t>(toPcm(mix_[2 * k + 1])));
        if (++pending_ == kFlushFrames) flush();
    }
    produced_ += count;
}

void CaptureBackend::flush() {
    out_.seekp(0, std::ios::end);
    out_.write(bytes_.data(), static_cast<std::streamsize>(pending_) * kBytesPerFrame);
    written_ += pending_;
    pending_ = 0;

    const auto dataSize = static_cast<std::uint32_t>(written_ * kBytesPerFrame);
    std::array<char, kHeaderSize> h{};
    std::memcpy(h.data(), "RIFF", 4);
    put32(h.data() + 4, 36 + dataSize);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);
    put16(h.data() + 20, 1);  // PCM
    put16(h.data() + 22, kChannels);
    put32(h.data() + 24, kRate);
    put32(h.data() + 28, kRate * kBytesPerFrame);
    put16(h.data() + 32, kBytesPerFrame);
    put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, dataSize);
    out_.seekp(0);
    out_.write(h.data(), kHeaderSize);
    out_.flush();
    if (!out_) failed();
}

void CaptureBackend::failed() {
    if (reported_) return;
    reported_ = true;
    if (err_)
        *err_ << "ironpaw: the audio capture " << path_.string()
              << " could not be written; it is incomplete\n";
}

}  // namespace platform
