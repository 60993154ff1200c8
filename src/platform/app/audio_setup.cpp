// Choosing the audio backend: capture, silent or the sound device.
#include "platform/app/audio_setup.h"

#include <ostream>
#include <stdexcept>

#include "platform/audio/capture_backend.h"
#include "platform/audio/openal_backend.h"

namespace platform {

// The capture option is tested first, so it wins over headless. A failed capture falls back to
// silence and does not go on to try the sound device.
std::unique_ptr<AudioBackend> makeAudioBackend(const Options& options, std::ostream& err) {
    if (options.audioCapture) {
        try {
            return std::make_unique<CaptureBackend>(*options.audioCapture, &err);
        } catch (const std::runtime_error& e) {
            // A file that cannot be written costs the sound, not the run.
            err << "ironpaw: " << e.what() << "; the game runs without sound\n";
            return std::make_unique<SilentBackend>();
        }
    }
    if (options.headless) return std::make_unique<SilentBackend>();
    if (auto device = OpenAlBackend::open()) return device;
    err << "ironpaw: no audio device could be opened; the game runs without sound\n";
    return std::make_unique<SilentBackend>();
}

}  // namespace platform
