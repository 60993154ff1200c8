// Scene objects: a named node of the object tree with a transform and components.
//
// Ownership: an object is owned by its parent, or at the top by its scene (or, for a resource
// template, by the resource cache). Components are owned by their object. Destroying an object
// is deferred to the end of the frame by the world; until then it stays in the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {

class Scene;
class World;

class Object {
public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Handle handle() const { return handle_; }

    // Active flags: activeSelf is this object's own flag; activeInHierarchy also needs every parent.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Tree.
    Object* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    World* world() const { return world_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t siblingIndex() const;
    // The first direct child of that name, or nullptr.
    Object* childNamed(std::string_view name) const;
    // A slash-separated path below this object ("Canvas/Health"), or nullptr.
    Object* find(std::string_view path) const;
    // Whether this object is `root` or lies anywhere below it.
    bool isWithin(const Object* root) const;
    // Slash-separated path from the top of the tree ("HubCanvas/Left/XP"), for messages.
    std::string path() const;
    // Makes this object the last child of `parent` (nullptr: top level of its scene). With
    // keepWorldPose the world position, rotation and scale are kept; else the local values are.
    void setParent(Object* parent, bool keepWorldPose = true);
    // A free-standing deep copy of `source`: subtree, transforms and components (not in a world).
    static std::unique_ptr<Object> copyTree(const Object& source);
    // Adds a freshly made object as the last child.
    Object& addChild(std::unique_ptr<Object> child);
    bool pendingDestroy() const { return pendingDestroy_; }

    // Transform. Local values are relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    void setLocalEuler(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 worldMatrix() const;
    // The world matrix as it stands at `stamp` (a drawn frame's number, new each frame): worked
    // out once per stamp from the parent's, so a whole tree's matrices cost one product each.
    // Only valid while nothing moves, as while a frame is drawn.
    const Mat4& worldMatrixAt(std::uint64_t stamp) const;
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of type T on this object or its nearest parent that has one.
    template <class T>
    T* getInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

private:
    friend class World;
    friend class Scene;
    void attachTo(Object* parent, Scene* scene, World* world);
    void setSceneRecursive(Scene* scene, World* world);
    void refreshActiveInHierarchy(bool parentActive);
    void markPendingDestroy();
    std::unique_ptr<Object> detach();

    std::string name_;
    Handle handle_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    mutable std::uint64_t worldStamp_ = 0;
    mutable Mat4 stampedWorld_;
    bool pendingDestroy_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
