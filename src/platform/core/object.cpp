/*
 * Keeps the object tree consistent as objects are activated, added, moved and copied. A parent or
 * a scene owns each attached object through a unique_ptr, while parent_, scene_ and world_ point
 * back up. Changes to the tree first update those pointers and the cached active flags, then tell
 * the world, then run creation if the object is active in the hierarchy. Trees without a world,
 * such as templates, skip the last two steps. Poses are stored relative to the parent, and world
 * values are worked out by walking up.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace platform {

// Needs an owner that is already in a world; a component in a free-standing tree has none.
World& Component::world() const {
    return *owner_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && owner_->world()) owner_->world()->structureChanged();
}

Object::Object(std::string name) : name_(std::move(name)), handle_(handles::acquire(this)) {}

Object::~Object() {
    // Children first, so that a handle never outlives the parent it was found under.
    children_.clear();
    // Cleared by hand because members would otherwise be destroyed after the body, when the handle
    // is already released.
    components_.clear();
    handles::release(handle_);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The flags must be current before the world hears of the change. Switching on an object under
    // an inactive parent leaves it inactive in the hierarchy, so no creation runs.
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (world_) {
        world_->structureChanged();
        if (activeInHierarchy_) world_->runCreation(*this);
    }
}

void Object::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

// Needs a parent or a scene, since the position is looked up in the list that owns the object.
std::size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Object* Object::childNamed(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Follows the path one name at a time: "Panel/Text" looks for Panel here, then Text below it. An
// empty path gives this object. Where siblings share a name the first is taken, with no return to
// the others if the rest of the path fails.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->childNamed(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

bool Object::isWithin(const Object* root) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == root) return true;
    return false;
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// Computes the matrix once per stamp and fills in the ancestors on the way, so siblings share
// their parent's result. A move made after the first call with a stamp shows only under a
// different stamp; worldMatrix has no such cache.
const Mat4& Object::worldMatrixAt(std::uint64_t stamp) const {
    if (worldStamp_ != stamp) {
        stampedWorld_ = parent_ ? parent_->worldMatrixAt(stamp) * localMatrix() : localMatrix();
        worldStamp_ = stamp;
    }
    return stampedWorld_;
}

Mat4 Object::worldMatrix() const {
    Mat4 m = localMatrix();
    for (const Object* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
    return m;
}

Vec3 Object::position() const {
    return parent_ ? parent_->worldMatrix().transformPoint(localPosition_) : localPosition_;
}

Quat Object::rotation() const {
    Quat q = localRotation_;
    for (const Object* o = parent_; o; o = o->parent_) q = o->localRotation_ * q;
    return q;
}

// Multiplies the scales axis by axis and ignores rotations, so it is inexact where a rotated
// object sits below an unevenly scaled one.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_) s = scale(s, o->localScale_);
    return s;
}

void Object::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldMatrix().inverse().transformPoint(world) : world;
}

void Object::setRotation(Quat world) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
    // The owner must be set before creation runs, because onCreate may ask for object() or
    // world().
    component->owner_ = this;
    component->created_ = false;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (world_) {
        world_->structureChanged();
        if (activeInHierarchy_) world_->runCreation(c);
    }
    return c;
}

void Object::setSceneRecursive(Scene* scene, World* world) {
    scene_ = scene;
    world_ = world;
    for (auto& c : children_) c->setSceneRecursive(scene, world);
}

// Needs a parent or a scene. Leaves scene_ and world_ as they were; attachTo sets them afterwards.
std::unique_ptr<Object> Object::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void Object::attachTo(Object* parent, Scene* scene, World* world) {
    parent_ = parent;
    // A parent's scene and world take precedence; the arguments count only for a root.
    setSceneRecursive(parent ? parent->scene_ : scene, parent ? parent->world_ : world);
    refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // The world pose is taken before detaching, while the old ancestors can still be reached.
    Mat4 world = worldMatrix();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Scene* scene = parent ? parent->scene_ : scene_;
    std::unique_ptr<Object> self = (parent_ || scene_) ? detach() : nullptr;
    if (!self) return;  // a free-standing template object cannot be moved this way
    Object* raw = self.get();
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene->roots_.push_back(std::move(self));
    raw->attachTo(parent, scene, parent ? parent->world_ : world_);
    if (keepWorldPose) {
        raw->localPosition_ = parent ? parent->worldMatrix().inverse().transformPoint(
                                           {world.at(0, 3), world.at(1, 3), world.at(2, 3)})
                                     : Vec3{world.at(0, 3), world.at(1, 3), world.at(2, 3)};
        raw->localRotation_ = parent ? parent->rotation().inverse() * worldRot : worldRot;
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // Divides out the new parent's scale: a world scale of 6 below a parent scale of 2 gives 3
        // locally. An axis the parent scales to 0 gets 0 instead of a division by zero.
        raw->localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    if (raw->world_) {
        raw->world_->structureChanged();
        if (raw->activeInHierarchy_) raw->world_->runCreation(*raw);
    }
}

// Copies name, own active flag, local pose, components and children; the copy takes a new handle
// and belongs to no scene or world, so creation waits until it is attached to one.
std::unique_ptr<Object> Object::copyTree(const Object& src) {
    auto copy = std::make_unique<Object>(src.name_);
    copy->activeSelf_ = src.activeSelf_;
    // The copy has no parent, so only its own flag counts, even if the source sits below an
    // inactive object.
    copy->activeInHierarchy_ = src.activeSelf_;
    copy->localPosition_ = src.localPosition_;
    copy->localRotation_ = src.localRotation_;
    copy->localScale_ = src.localScale_;
    copy->components_.reserve(src.components_.size());
    for (const auto& c : src.components_) copy->addComponent(c->clone());
    copy->children_.reserve(src.children_.size());
    for (const auto& child : src.children_) copy->addChild(copyTree(*child));
    return copy;
}

Object& Object::addChild(std::unique_ptr<Object> child) {
    Object* raw = child.get();
    children_.push_back(std::move(child));
    // Gives the whole subtree its scene, world and active flags before creation runs on it.
    raw->attachTo(this, scene_, world_);
    if (world_) {
        world_->structureChanged();
        if (raw->activeInHierarchy_) world_->runCreation(*raw);
    }
    return *raw;
}

// Marks the whole subtree but deletes nothing itself.
void Object::markPendingDestroy() {
    pendingDestroy_ = true;
    for (auto& c : children_) c->markPendingDestroy();
}

}  // namespace platform
