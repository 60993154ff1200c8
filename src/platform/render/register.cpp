// The rendering components, registered for scene files.
#include "platform/render/register.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void registerRenderComponents(Registry& registry) {
    registry.add<MeshRenderer>();
    registry.add<SkinnedMesh>();
    registry.add<Light>();
    registry.add<BlobShadow>();
    registry.add<Environment>();
    registry.add<SpriteRenderer>();
    registry.add<ParticleSystem>();
}

}  // namespace platform
