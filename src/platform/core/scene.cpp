/*
 * Owns a scene's top-level objects; addRoot sets their scene but leaves the world null until
 * World::addScene attaches them.
 */
#include "platform/core/scene.h"

namespace platform {

Scene::~Scene() {
    roots_.clear();
}

Object* Scene::rootNamed(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

Object& Scene::addRoot(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    roots_.push_back(std::move(object));
    raw->attachTo(nullptr, this, nullptr);
    return *raw;
}

}  // namespace platform
