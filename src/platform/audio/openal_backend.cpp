// The OpenAL backend: a buffer cache keyed by clip, a source pool, and voices that map the
// engine's voice ids onto sources.
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Sends stderr to /dev/null while it lives: the sound libraries list every device they fail to
// open there, which is not what a user of a machine without sound needs to read.
class QuietStderr {
public:
#if defined(__unix__) || defined(__APPLE__)
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_ = -1;
#endif
};

// The name OpenAL Soft gives its device that plays nowhere.
constexpr const char* kNullDevice = "No Output";

}  // namespace

struct OpenAlBackend::State {
    struct Buffer {
        const AudioClip* key;
        std::weak_ptr<const AudioClip> clip;
        ALuint id;
    };
    struct Voice {
        VoiceId id;  // 0: stopped by the engine, finishing its last moment
        ALuint source;
        std::shared_ptr<const AudioClip> clip;  // keeps the clip, and so its buffer, alive
        bool loop;
        bool waiting;  // started while paused: plays at the resume
        bool held;     // paused by the listener pause
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Buffer> buffers;
    std::vector<ALuint> free;  // sources made and not in use
    std::vector<Voice> voices;
    std::vector<ALuint> batch;  // sources paused or resumed together
    std::vector<ALshort> scratch;
    std::size_t sources = 0;
    VoiceId last = 0;
    bool paused = false;

    Voice* find(VoiceId id) {
        if (id == 0) return nullptr;
        for (Voice& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }

    ALuint makeBuffer(const AudioClip& clip) {
        scratch.resize(clip.samples.size());
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            float x = std::fmax(-1.0f, std::fmin(1.0f, clip.samples[i]));
            scratch[i] = static_cast<ALshort>(std::lround(x * 32767.0f));
        }
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
                     static_cast<ALsizei>(scratch.size() * sizeof(ALshort)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        return id;
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        for (Buffer& b : buffers) {
            if (b.key != clip.get()) continue;
            if (!b.clip.expired()) return b.id;
            // A new clip where a released one lived.
            alDeleteBuffers(1, &b.id);
            b.id = makeBuffer(*clip);
            b.clip = clip;
            return b.id;
        }
        ALuint id = makeBuffer(*clip);
        if (id != 0) buffers.push_back({clip.get(), clip, id});
        return id;
    }

    ALuint acquireSource() {
        if (!free.empty()) {
            ALuint s = free.back();
            free.pop_back();
            return s;
        }
        if (sources >= kMaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sources;
        // No place in space: every voice sounds as it is.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        return s;
    }

    void release(std::size_t i) {
        Voice& v = voices[i];
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        free.push_back(v.source);
        voices[i] = std::move(voices.back());
        voices.pop_back();
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::open() {
    auto s = std::make_unique<State>();
    {
        QuietStderr quiet;
        s->device = alcOpenDevice(nullptr);
        if (!s->device) return nullptr;
        const ALCchar* name = alcGetString(s->device, ALC_DEVICE_SPECIFIER);
        if (name && std::strcmp(name, kNullDevice) == 0) {
            alcCloseDevice(s->device);
            return nullptr;
        }
        s->context = alcCreateContext(s->device, nullptr);
        if (!s->context || !alcMakeContextCurrent(s->context)) {
            if (s->context) alcDestroyContext(s->context);
            alcCloseDevice(s->device);
            return nullptr;
        }
    }
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    s->free.reserve(kMaxSources);
    s->voices.reserve(kMaxSources);
    s->batch.reserve(kMaxSources);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(s)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : s_(std::move(state)) {}

OpenAlBackend::~OpenAlBackend() {
    ALCcontext* before = alcGetCurrentContext();
    alcMakeContextCurrent(s_->context);
    while (!s_->voices.empty()) s_->release(s_->voices.size() - 1);
    if (!s_->free.empty()) alDeleteSources(static_cast<ALsizei>(s_->free.size()), s_->free.data());
    for (const State::Buffer& b : s_->buffers) alDeleteBuffers(1, &b.id);
    // A backend made after this one keeps its own context current.
    alcMakeContextCurrent(before == s_->context ? nullptr : before);
    alcDestroyContext(s_->context);
    alcCloseDevice(s_->device);
}

VoiceId OpenAlBackend::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                             float offset) {
    VoiceId id = ++s_->last;
    if (!clip || clip->length <= 0 || (clip->channels != 1 && clip->channels != 2)) return id;
    if (!loop && offset >= clip->length) return id;
    ALuint buffer = s_->bufferFor(clip);
    if (buffer == 0) return id;
    ALuint source = s_->acquireSource();
    if (source == 0) return id;

    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    // Set before playing, the offset is where the play begins.
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, loop ? std::fmod(offset, clip->length) : offset);
    if (!s_->paused) alSourcePlay(source);
    s_->voices.push_back({id, source, clip, loop, s_->paused, false});
    return id;
}

void OpenAlBackend::stop(VoiceId id) {
    State::Voice* v = s_->find(id);
    if (!v) return;
    if (!v->loop && !v->waiting && !v->held) {
        ALfloat at = 0;
        alGetSourcef(v->source, AL_SEC_OFFSET, &at);
        if (v->clip->length - at <= kTailSeconds) {
            v->id = 0;  // update() reclaims it when it has played out
            return;
        }
    }
    s_->release(static_cast<std::size_t>(v - s_->voices.data()));
}

void OpenAlBackend::setVolume(VoiceId id, float volume) {
    if (State::Voice* v = s_->find(id)) alSourcef(v->source, AL_GAIN, volume);
}

void OpenAlBackend::setLoop(VoiceId id, bool loop) {
    if (State::Voice* v = s_->find(id)) {
        v->loop = loop;
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlBackend::setMasterVolume(float volume) {
    alListenerf(AL_GAIN, volume);
}

void OpenAlBackend::setPaused(bool paused) {
    if (paused == s_->paused) return;
    s_->paused = paused;
    s_->batch.clear();
    for (State::Voice& v : s_->voices) {
        if (paused) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) continue;
            v.held = true;
        } else {
            if (!v.held && !v.waiting) continue;
            v.held = v.waiting = false;
        }
        s_->batch.push_back(v.source);
    }
    if (s_->batch.empty()) return;
    auto n = static_cast<ALsizei>(s_->batch.size());
    if (paused)
        alSourcePausev(n, s_->batch.data());
    else
        alSourcePlayv(n, s_->batch.data());
}

void OpenAlBackend::update(float) {
    for (std::size_t i = s_->voices.size(); i-- > 0;) {
        const State::Voice& v = s_->voices[i];
        if (v.waiting || v.held) continue;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) s_->release(i);
    }
    // Buffers of clips that are gone; no voice holds them, since voices keep their clips.
    for (std::size_t i = s_->buffers.size(); i-- > 0;) {
        if (!s_->buffers[i].clip.expired()) continue;
        alDeleteBuffers(1, &s_->buffers[i].id);
        s_->buffers[i] = s_->buffers.back();
        s_->buffers.pop_back();
    }
}

const char* OpenAlBackend::deviceName() const {
    return alcGetString(s_->device, ALC_DEVICE_SPECIFIER);
}
std::size_t OpenAlBackend::bufferCount() const {
    return s_->buffers.size();
}
std::size_t OpenAlBackend::sourceCount() const {
    return s_->sources;
}
std::size_t OpenAlBackend::voiceCount() const {
    return s_->voices.size();
}

}  // namespace platform
