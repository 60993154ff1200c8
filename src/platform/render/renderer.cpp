/*
 * Keeps a drawn component's shared material, loaded from its path or set by code, and an optional
 * private copy that takes precedence until setMaterial() drops it.
 */
#include "platform/render/renderer.h"

#include "platform/content/resources.h"

namespace platform {

// Copies the private instance itself, so editing a clone's material leaves the original's alone.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materialPath(other.materialPath),
      tint(other.tint),
      shared_(other.shared_),
      instance_(other.instance_ ? std::make_shared<Material>(*other.instance_) : nullptr) {}

void Renderer::setMaterial(std::shared_ptr<const Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material& Renderer::materialInstance() {
    if (!instance_) instance_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *instance_;
}

void Renderer::onCreate() {
    // A material set before creation wins over the path.
    if (shared_ || materialPath.empty()) return;
    if (Resources* r = Resources::current()) shared_ = r->load<Material>(materialPath);
}

}  // namespace platform
