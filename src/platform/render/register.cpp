// The rendering components, registered for scene files.
#include "platform/render/register.h"

#include "platform/anim/property.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

namespace {

// A sprite's alpha alone, so that a clip can fade a mark whose colour the game chose.
void registerRenderAnimProperties(AnimProperties& p) {
    p.add(componentProperty<SpriteRenderer>(
        "spriteAlpha", AnimKind::Float, [](const SpriteRenderer& s, AnimValue& out) { out = {{s.color.a}}; },
        [](SpriteRenderer& s, const AnimValue& v) { s.color.a = v.v[0]; }));
    p.add(componentProperty<SpriteRenderer>(
        "spriteSize", AnimKind::Vec2, [](const SpriteRenderer& s, AnimValue& out) { out = {{s.size.x, s.size.y}}; },
        [](SpriteRenderer& s, const AnimValue& v) { s.size = {v.v[0], v.v[1]}; }));
}

}  // namespace

void registerRenderComponents(Registry& registry) {
    registry.add<MeshRenderer>();
    registry.add<SkinnedMesh>();
    registry.add<Light>();
    registry.add<BlobShadow>();
    registry.add<Environment>();
    registry.add<SpriteRenderer>();
    registry.add<ParticleSystem>();
    registerRenderAnimProperties(AnimProperties::global());
}

}  // namespace platform
