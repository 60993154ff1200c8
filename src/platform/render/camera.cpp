// Camera projection between world, viewport and window pixels, and rays back into the world.
#include "platform/render/camera.h"

#include "platform/content/registry.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// The pose of the camera's object without its scale.
Mat4 cameraToWorld(const Object& o) {
    return Mat4::trs(o.position(), o.rotation(), {1, 1, 1});
}

}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip);
}

void registerCameraComponent(Registry& registry) {
    registry.add<Camera>();
}

float Camera::aspect() const {
    const World::Screen& s = world().screen();
    // A minimised window has no size; keep the last sensible shape instead of dividing by zero.
    return s.width > 0 && s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    return cameraToWorld(object()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Object& o = object();
    Vec3 v = o.rotation().inverse().rotate(world - o.position());
    float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    float ndcX = f / aspect() * v.x / v.z;
    float ndcY = f * v.y / v.z;
    return {0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, v.z};
}

Vec3 Camera::viewportToScreen(Vec3 viewport) const {
    const World::Screen& s = world().screen();
    return {viewport.x * static_cast<float>(s.width), (1.0f - viewport.y) * static_cast<float>(s.height),
            viewport.z};
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    const World::Screen& s = world().screen();
    float w = s.width > 0 ? static_cast<float>(s.width) : 1.0f;
    float h = s.height > 0 ? static_cast<float>(s.height) : 1.0f;
    float ndcX = 2.0f * pixel.x / w - 1.0f;
    float ndcY = 1.0f - 2.0f * pixel.y / h;
    float t = std::tan(fieldOfView * kDegToRad * 0.5f);
    // The point on the plane one unit in front of the camera, in view space.
    Vec3 local{ndcX * t * aspect(), ndcY * t, 1.0f};
    Mat4 toWorld = cameraToWorld(object());
    Vec3 origin = toWorld.transformPoint(local * nearClip);
    Vec3 direction = normalized(toWorld.transformVector(local));
    return {origin, direction};
}

}  // namespace platform
