// Reads WAV bytes back, as the capture backend writes them, so that tests can listen to what the
// game played: 16-bit PCM or 32-bit float, mono or stereo, any sample rate.
#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/audio_clip.h"

namespace platform {

// Throws ContentError with the reason for another format or a truncated file.
AudioClip decodeWav(std::span<const std::uint8_t> bytes);

}  // namespace platform
