// Every engine component type, registered for scene files.
#include "platform/anim/register.h"
#include "platform/app/engine.h"
#include "platform/audio/register.h"
#include "platform/physics/register.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

namespace platform {

void registerPlatformComponents(Registry& registry) {
    // The interface registers its animatable properties too, so it comes before any content.
    registerUiComponents(registry);
    registerAnimComponents(registry);
    registerPhysicsComponents(registry);
    registerAudioComponents(registry);
    registerCameraComponent(registry);
    registerRenderComponents(registry);
}

}  // namespace platform
