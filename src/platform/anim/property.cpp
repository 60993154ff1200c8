// The property registry and the built-in properties of every scene object.
#include "platform/anim/property.h"

#include <algorithm>

namespace platform {

namespace {
// Fills the first three numbers and clears the fourth, so nothing is left over from an earlier use
// of `out`.
void putVec3(AnimValue& out, Vec3 v) {
    out = {{v.x, v.y, v.z, 0}};
}
// Ignores the fourth number. For a rotation this fits a key value (three angles) but not a pose
// value, whose fourth number is the w of the quaternion.
Vec3 vec3(const AnimValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
}  // namespace

AnimProperties& AnimProperties::global() {
    // Built on the first call, so code that runs during start-up can add to it whatever the order
    // of static initialisation.
    static AnimProperties registry;
    return registry;
}

AnimProperties::AnimProperties() {
    add(objectProperty(
        "localPosition", AnimKind::Vec3,
        [](const Object& o, AnimValue& out) { putVec3(out, o.localPosition()); },
        [](Object& o, const AnimValue& v) { o.setLocalPosition(vec3(v)); }));
    add(objectProperty(
        "localScale", AnimKind::Vec3, [](const Object& o, AnimValue& out) { putVec3(out, o.localScale()); },
        [](Object& o, const AnimValue& v) { o.setLocalScale(vec3(v)); }));
    // Get and set work on the pose value, a quaternion in x, y, z, w order. A key holds angles
    // instead and has to go through toPose before it is set.
    add(objectProperty(
        "localRotation", AnimKind::Rotation,
        [](const Object& o, AnimValue& out) {
            Quat q = o.localRotation();
            out = {{q.x, q.y, q.z, q.w}};
        },
        [](Object& o, const AnimValue& v) {
            o.setLocalRotation({v.v[0], v.v[1], v.v[2], v.v[3]});
        }));
    // A flag is carried as 0 or 1. Set takes 0.5 and above as on, so 0.5 switches the object on
    // and 0.49 switches it off.
    add(objectProperty(
        "active", AnimKind::Bool,
        [](const Object& o, AnimValue& out) { out = {{o.activeSelf() ? 1.0f : 0.0f}}; },
        [](Object& o, const AnimValue& v) { o.setActive(v.v[0] >= 0.5f); }));
}

void AnimProperties::add(AnimProperty property) {
    for (auto& p : properties_)
        if (p->name == property.name) {
            *p = std::move(property);
            return;
        }
    properties_.push_back(std::make_unique<AnimProperty>(std::move(property)));
}

const AnimProperty* AnimProperties::find(std::string_view name) const {
    for (const auto& p : properties_)
        if (p->name == name) return p.get();
    return nullptr;
}

std::string AnimProperties::names() const {
    std::vector<std::string> all;
    for (const auto& p : properties_) all.push_back(p->name);
    // Sorted so the text does not depend on the order in which modules registered.
    std::sort(all.begin(), all.end());
    std::string s;
    for (const auto& n : all) s += (s.empty() ? "" : ", ") + n;
    return s;
}

int keyComponents(AnimKind kind) {
    switch (kind) {
        case AnimKind::Float:
        case AnimKind::Bool:
            return 1;
        case AnimKind::Vec2:
            return 2;
        case AnimKind::Vec3:
        case AnimKind::Rotation:
            return 3;
        case AnimKind::Color:
            return 4;
    }
    return 1;
}

// All kinds but Float are read into a local first, so a failed read leaves `out` as it was. Float
// and Bool write only the first number; the others overwrite all four.
bool readKeyValue(const Json& j, AnimKind kind, AnimValue& out, std::string& why) {
    switch (kind) {
        case AnimKind::Float:
            return readValue(j, out.v[0], why);
        case AnimKind::Bool: {
            bool on = false;
            if (!readValue(j, on, why)) return false;
            out.v[0] = on ? 1.0f : 0.0f;
            return true;
        }
        case AnimKind::Vec2: {
            Vec2 v;
            if (!readValue(j, v, why)) return false;
            out = {{v.x, v.y}};
            return true;
        }
        case AnimKind::Vec3:
        case AnimKind::Rotation: {
            Vec3 v;
            if (!readValue(j, v, why)) return false;
            putVec3(out, v);
            return true;
        }
        case AnimKind::Color: {
            Color c;
            if (!readValue(j, c, why)) return false;
            out = {{c.r, c.g, c.b, c.a}};
            return true;
        }
    }
    return false;
}

AnimValue toPose(AnimKind kind, const AnimValue& key) {
    if (kind != AnimKind::Rotation) return key;
    Quat q = Quat::euler(vec3(key));
    return {{q.x, q.y, q.z, q.w}};
}

AnimValue blendPose(AnimKind kind, const AnimValue& from, const AnimValue& to, float w) {
    // Returns the target itself, with no rounding from the sum below and no renormalising.
    if (w >= 1) return to;
    // Any weight above 0 takes the new flag: 0.01 already gives `to`, and only 0 or less keeps
    // `from`.
    if (kind == AnimKind::Bool) return w > 0 ? to : from;
    AnimValue out;
    float sign = 1;
    if (kind == AnimKind::Rotation) {
        // q and -q are the same rotation: blend towards the nearer one, then renormalise.
        float d = from.v[0] * to.v[0] + from.v[1] * to.v[1] + from.v[2] * to.v[2] + from.v[3] * to.v[3];
        // With from (0, 0, 0, 1) and to (0, 0, 0, -1), d is -1 and the sign flips `to`, so halfway
        // gives (0, 0, 0, 1). Without the flip it would give all zeros, which is no rotation.
        sign = d < 0 ? -1.0f : 1.0f;
    }
    for (int i = 0; i < 4; ++i) out.v[i] = from.v[i] + (sign * to.v[i] - from.v[i]) * w;
    if (kind == AnimKind::Rotation) {
        float len =
            std::sqrt(out.v[0] * out.v[0] + out.v[1] * out.v[1] + out.v[2] * out.v[2] + out.v[3] * out.v[3]);
        // Guards the division when both inputs are zero. Two unit quaternions blended with a
        // weight from 0 to 1 stay at about 0.7 or longer after the sign flip.
        if (len > 1e-6f)
            for (float& c : out.v) c /= len;
    }
    return out;
}

}  // namespace platform
