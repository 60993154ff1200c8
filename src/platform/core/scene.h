// A scene: a named set of top-level objects, loaded and unloaded as a whole. An unloaded scene
// leaves the world's list before its objects are torn down, so every scene the world lists is whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    Object* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    Object* rootNamed(std::string_view name) const;
    // Adds a top-level object that is not yet in any world (used while building a scene).
    Object& addRoot(std::unique_ptr<Object> object);

private:
    friend class Object;
    friend class World;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace platform
