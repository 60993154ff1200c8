/*
 * Searches the scenes recursively on each call and stops at the first match; nothing is cached, so
 * the result follows the current active and enabled states.
 */
#include "platform/render/main_camera.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace platform {

namespace {

Camera* firstCamera(const Object& o) {
    // Ends the walk for the whole branch: the children are not visited either.
    if (!o.activeInHierarchy()) return nullptr;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        // The cast also accepts classes derived from Camera.
        auto* camera = dynamic_cast<Camera*>(o.component(i));
        if (camera && camera->enabled()) return camera;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Camera* camera = firstCamera(*o.child(i))) return camera;
    return nullptr;
}

}  // namespace

Camera* mainCamera(const World& world) {
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        const Scene* scene = world.scene(s);
        for (std::size_t r = 0; r < scene->rootCount(); ++r)
            if (Camera* camera = firstCamera(*scene->root(r))) return camera;
    }
    return nullptr;
}

}  // namespace platform
