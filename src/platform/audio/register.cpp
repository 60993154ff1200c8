// The audio components, registered for scene files.
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"

namespace platform {

void registerAudioComponents(Registry& registry) {
    registry.add<AudioSource>();
}

}  // namespace platform
