// The component registry: type names as scene files write them, mapped to classes, and the
// checks that a whole scene must pass beyond its components' own fields (the game's rules for
// what its scenes hold).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/object.h"

namespace platform {

class Registry {
public:
    // The process-wide registry that scene files are read with.
    static Registry& global();

    // Registers T under T::kTypeName with the fields that T::describe declares.
    template <class T>
    void add() {
        ComponentType type;
        type.name = T::kTypeName;
        type.make = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(type);
        T::describe(builder);
        types_[type.name] = std::move(type);
    }
    const ComponentType* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, ComponentType>& types() const { return types_; }

    // A check run on every scene once it is read: the scene's name and its top-level objects.
    // It throws ContentError naming the object path and the reason; the file is added.
    using SceneCheck = std::function<void(const std::string& scene, const std::vector<std::unique_ptr<Object>>& roots)>;
    void addSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }
    const std::vector<SceneCheck>& sceneChecks() const { return sceneChecks_; }

private:
    std::map<std::string, ComponentType> types_;
    std::vector<SceneCheck> sceneChecks_;
};

}  // namespace platform
