// Lighting: the scene's ambient light (set by game code) and one directional light.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace platform {

// A directional light shining along its object's +z axis.
class Light : public ComponentOf<Light> {
public:
    static constexpr const char* kTypeName = "Light";
    static void describe(TypeBuilder<Light>& t) {
        t.field("color", &Light::color).field("intensity", &Light::intensity);
    }
    void onCreate() override { joinRenderSystem(*this); }
    void onDestroy() override { leaveRenderSystem(*this); }

    Color color;
    float intensity = 1.0f;
};

// World-wide drawing settings; present headless too, since the game sets the ambient light.
class RenderSettings : public System {
public:
    Color ambientLight{0.5f, 0.5f, 0.5f, 1.0f};
};

// The scene's ambient light, as the game sets it.
void setAmbientLight(Color color);

}  // namespace platform
