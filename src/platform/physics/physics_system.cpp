// Trigger contact checks (all pairs with a trigger, bounds first) and nearest-hit ray casts.
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/physics/overlap.h"

namespace platform {

PhysicsSystem::PhysicsSystem() {
    colliders_.reserve(128);
    shapes_.reserve(128);
    live_.reserve(128);
    previous_.reserve(64);
    current_.reserve(64);
    entered_.reserve(16);
}

void PhysicsSystem::add(Collider& collider) {
    if (collider.system_) return;
    collider.system_ = this;
    collider.id_ = nextId_++;
    colliders_.push_back(&collider);
}

void PhysicsSystem::remove(Collider& collider) {
    if (collider.system_ != this) return;
    // Erase keeps the joining order, which decides the order of contact callbacks.
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &collider));
    collider.system_ = nullptr;
}

std::uint64_t PhysicsSystem::pairKey(const Collider& a, const Collider& b) {
    std::uint32_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

void PhysicsSystem::afterFixedStep(World&, float) {
    checkTriggers();
}

void PhysicsSystem::checkTriggers() {
    std::size_t n = colliders_.size();
    shapes_.resize(n);
    live_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        live_[i] = colliders_[i]->takesPart();
        if (live_[i]) shapes_[i] = colliders_[i]->worldShape();
    }
    current_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (!live_[i]) continue;
        Collider& a = *colliders_[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            Collider& b = *colliders_[j];
            if (!live_[j] || !(a.isTrigger || b.isTrigger) || &a.object() == &b.object()) continue;
            if (!overlaps(shapes_[i], shapes_[j])) continue;
            std::uint64_t key = pairKey(a, b);
            current_.push_back(key);
            if (!std::binary_search(previous_.begin(), previous_.end(), key)) entered_.push_back({&a, &b});
        }
    }
    std::sort(current_.begin(), current_.end());
    previous_.swap(current_);
    // Callbacks run after the pass: they may add colliders (clones) or switch objects off.
    // Deletion is deferred to the end of the frame, so every collider here is still alive.
    for (std::size_t k = 0; k < entered_.size(); ++k) {
        Object& first = entered_[k].first->object();
        Object& second = entered_[k].second->object();
        tell(first, second);
        tell(second, first);
    }
}

void PhysicsSystem::tell(Object& target, Object& other) {
    // Index loop: a callback may add components to its own object.
    for (std::size_t i = 0; i < target.componentCount(); ++i) {
        Component* c = target.component(i);
        if ((c->hooks() & kHookTrigger) && c->enabled()) c->onTriggerEnter(other);
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers) const {
    Vec3 dir = normalized(direction);
    if (dir == Vec3{}) return std::nullopt;
    Ray ray{origin, dir};
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (c->layer < 0 || c->layer > 31 || !((layerMask >> c->layer) & 1u)) continue;
        if ((c->isTrigger && !includeTriggers) || !c->takesPart()) continue;
        std::optional<float> t = intersect(ray, c->worldShape());
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        best = RaycastHit{&c->object(), c, ray.at(*t), *t};
    }
    return best;
}

}  // namespace platform
