// Animatable properties: a small registry of named values on a scene object that clips can key.
//
// A property knows how to find what it acts on below an object (the object itself, or one of its
// components) and how to read and write its value there. The registry starts with the transform
// and the active flag; other modules (the interface toolkit, materials, particles) add their own
// at start-up, before any clip is read, so anim never needs to know them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/object.h"

namespace platform {

// How a property's keys are written and blended. Rotation keys are Euler angles in degrees that
// interpolate as numbers between keys; the pose value is the quaternion, so crossfades turn the
// short way.
enum class AnimKind { Float, Vec2, Vec3, Color, Bool, Rotation };

// Up to four numbers: the value of one property (x, y, z, w; r, g, b, a; 0 or 1 for a flag).
struct AnimValue {
    float v[4] = {0, 0, 0, 0};
};

struct AnimProperty {
    std::string name;
    AnimKind kind = AnimKind::Float;
    // What get and set act on for a track's target: the object or one of its components, or
    // nullptr when the object lacks it (the track then writes nothing).
    std::function<void*(Object& object)> bind;
    std::function<void(const void* target, AnimValue& out)> get;
    std::function<void(void* target, const AnimValue& value)> set;
};

// A property of component C on the animated object.
template <class C, class Get, class Set>
AnimProperty componentProperty(std::string name, AnimKind kind, Get get, Set set) {
    return {std::move(name), kind, [](Object& o) -> void* { return o.get<C>(); },
            [get](const void* t, AnimValue& out) { get(*static_cast<const C*>(t), out); },
            [set](void* t, const AnimValue& v) { set(*static_cast<C*>(t), v); }};
}

// A property of the object itself (transform, active flag).
template <class Get, class Set>
AnimProperty objectProperty(std::string name, AnimKind kind, Get get, Set set) {
    return {std::move(name), kind, [](Object& o) -> void* { return &o; },
            [get](const void* t, AnimValue& out) { get(*static_cast<const Object*>(t), out); },
            [set](void* t, const AnimValue& v) { set(*static_cast<Object*>(t), v); }};
}

class AnimProperties {
public:
    // The process-wide registry that clips are read with; holds the built-in properties.
    static AnimProperties& global();
    AnimProperties();

    // Adds a property, or replaces the one of the same name (clips already read keep working).
    void add(AnimProperty property);
    const AnimProperty* find(std::string_view name) const;
    // "active, alpha, ..." for messages.
    std::string names() const;

private:
    std::vector<std::unique_ptr<AnimProperty>> properties_;  // stable addresses: clips point here
};

// Numbers in a key of this kind (a rotation key is three Euler angles).
int keyComponents(AnimKind kind);
// Reads one key value; false with a reason when the JSON does not fit the kind.
bool readKeyValue(const Json& j, AnimKind kind, AnimValue& out, std::string& why);
// The pose value of a key value (Euler angles become a quaternion; others are unchanged).
AnimValue toPose(AnimKind kind, const AnimValue& key);
// Pose values blended from `from` (w = 0) to `to` (w = 1). Flags switch at once.
AnimValue blendPose(AnimKind kind, const AnimValue& from, const AnimValue& to, float w);

}  // namespace platform
