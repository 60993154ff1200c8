// The camera that renders the world: the first enabled Camera on an active object, walking the
// loaded scenes (not those being unloaded) in load order and each scene's objects depth first,
// an object's own components before its children. The renderer draws through it, and the
// driver's "tap" projects through it, so the two always agree.
#pragma once

namespace platform {

class Camera;
class World;

// Null when no camera is active.
Camera* mainCamera(const World& world);

}  // namespace platform
