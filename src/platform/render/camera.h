// The camera: a perspective view from its object, looking along the object's +z axis.
//
// Projections use the window size of the camera's world (World::screen()). Viewport points run
// from 0 to 1 from the left and from the bottom of the view; screen points are window pixels
// with the origin at the top left. Scale on the camera's object does not distort the view.
//
// Scene fields: fieldOfView (vertical, degrees), near, far.
#pragma once

#include "platform/content/fields.h"
#include "platform/physics/ray.h"

namespace platform {

class Registry;

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    static void describe(TypeBuilder<Camera>& t);

    // World to view space (the camera at the origin looking along +z).
    Mat4 viewMatrix() const;
    // View to clip space, for the window's aspect ratio.
    Mat4 projectionMatrix() const;
    float aspect() const;

    // x, y in the viewport; z the distance in front of the camera along its view axis.
    Vec3 worldToViewportPoint(Vec3 world) const;
    // Viewport x, y to window pixels (origin top left); z is kept.
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const { return viewportToScreen(worldToViewportPoint(world)); }
    // The ray from the near plane through a window pixel (origin top left).
    Ray screenPointToRay(Vec2 pixel) const;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

void registerCameraComponent(Registry& registry);

}  // namespace platform
