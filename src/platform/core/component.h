// Components: behaviour and data attached to a scene object.
//
// A component is owned by its object. Callbacks run on the main thread: creation (when its scene
// is loaded, when its object is cloned, or when it is added at run time; for an inactive object,
// when the object first becomes active), each frame, each fixed step, and trigger contact.
// A component asks for the per-frame, fixed-step and contact callbacks through hooks(), so the
// world walks only the components that want them.
#pragma once

#include <memory>

namespace platform {

class Object;
class World;

enum Hook : unsigned {
    kHookFrame = 1u << 0,
    kHookFixedStep = 1u << 1,
    kHookTrigger = 1u << 2,
};

class Component {
public:
    virtual ~Component() = default;

    // The registered type name, as scene files write it.
    virtual const char* typeName() const = 0;
    virtual unsigned hooks() const { return 0; }
    // A copy of this component for a cloned object; the world attaches it and runs its creation.
    virtual std::unique_ptr<Component> clone() const = 0;

    virtual void onCreate() {}
    virtual void onFrame(float dt) { (void)dt; }
    virtual void onFixedStep(float dt) { (void)dt; }
    // `other` entered a trigger volume that this component's object carries or is touched by.
    virtual void onTriggerEnter(Object& other) { (void)other; }
    // The object is being deleted (end of frame, or its scene unloaded).
    virtual void onDestroy() {}

    Object& object() const { return *owner_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

private:
    friend class Object;
    friend class World;
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
};

// Supplies typeName() and clone() from the derived class, which declares
// `static constexpr const char* kTypeName`. Cloning copies the derived object.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    const char* typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
