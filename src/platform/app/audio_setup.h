// Choosing the audio backend from the command line.
//
// With --audio-capture FILE: the capture backend writing FILE (if FILE cannot be written, one
// line on `err` and no sound). Headless without a capture: silent, quietly. Otherwise the sound
// device through OpenAL, or, when none opens, one line on `err` and no sound.
#pragma once

#include <iosfwd>
#include <memory>

#include "platform/app/options.h"
#include "platform/audio/audio_backend.h"

namespace platform {

// A capture backend keeps `err` to report a failed write later: it must outlive the backend.
std::unique_ptr<AudioBackend> makeAudioBackend(const Options& options, std::ostream& err);

}  // namespace platform
