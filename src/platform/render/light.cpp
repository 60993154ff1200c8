/*
 * Stores the ambient colour in the current world's settings, when both exist.
 */
#include "platform/render/light.h"

namespace platform {

void setAmbientLight(Color color) {
    if (World* w = World::current())
        if (auto* s = w->system<RenderSettings>()) s->ambientLight = color;
}

}  // namespace platform
