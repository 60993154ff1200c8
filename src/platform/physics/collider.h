// Colliders: box, sphere and capsule volumes on scene objects, for trigger contacts and ray casts.
//
// A collider joins the world's PhysicsSystem at its creation and leaves it when its object is
// deleted. While its object is inactive or the collider is disabled it takes no part. Its volume
// follows the object's world matrix (position, rotation and scale) at every test.
//
// Scene fields: BoxCollider {center, size}, SphereCollider {center, radius}, CapsuleCollider
// {center, radius, height}; each also {isTrigger, layer}. Layers are 0 to 31.
#pragma once

#include <cstdint>

#include "platform/content/fields.h"
#include "platform/physics/shape.h"

namespace platform {

class PhysicsSystem;

class Collider : public Component {
public:
    Collider() = default;
    // A copy (for a cloned object) is not yet in any system; its creation adds it.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), layer(other.layer) {}
    Collider& operator=(const Collider&) = delete;

    // The volume where the object stands now.
    virtual WorldShape worldShape() const = 0;
    bool takesPart() const;

    void onCreate() override;
    void onDestroy() override;

    bool isTrigger = false;
    int layer = 0;  // 0..31; ray casts select layers by mask bit

protected:
    // The fields every collider kind shares.
    template <class T>
    static void describeCommon(TypeBuilder<T>& t);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    std::uint32_t id_ = 0;  // given by the system; never reused, so stale contact pairs cannot match
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);
    WorldShape worldShape() const override;

    Vec3 center;
    Vec3 size{1, 1, 1};
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& t);
    WorldShape worldShape() const override;

    Vec3 center;
    float radius = 0.5f;
};

// Along the object's local y axis; `height` is the whole length including the rounded ends.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    static void describe(TypeBuilder<CapsuleCollider>& t);
    WorldShape worldShape() const override;

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
};

template <class T>
void Collider::describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.custom(
        "layer",
        [](T& c, const Json& j, LoadContext&) {
            std::string why;
            int v = 0;
            if (!readValue(j, v, why)) throw ContentError(why);
            if (v < 0 || v > 31) throw ContentError("a layer is 0 to 31, not " + std::to_string(v));
            c.layer = v;
        },
        [](const T& c) { return writeValue(c.layer); });
}

}  // namespace platform
