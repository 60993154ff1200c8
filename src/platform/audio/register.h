// Registration of the audio components (AudioSource).
#pragma once

namespace platform {

class Registry;
void registerAudioComponents(Registry& registry);

}  // namespace platform
