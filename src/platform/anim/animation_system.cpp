// Collecting and advancing the animated components.
#include "platform/anim/animation_system.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace platform {

AnimationSystem::AnimationSystem() {
    animations_.reserve(256);
    animators_.reserve(64);
}

void AnimationSystem::collect(Object& object) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (auto* a = dynamic_cast<Animation*>(c))
            animations_.push_back(a);
        else if (auto* r = dynamic_cast<Animator*>(c))
            animators_.push_back(r);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i));
}

void AnimationSystem::rebuild(World& world) {
    animations_.clear();
    animators_.clear();
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        Scene& scene = *world.scene(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) collect(*scene.root(r));
    }
    version_ = world.structureVersion();
}

namespace {
// Advancing may switch objects off (an "active" track); those stop at once.
bool runs(const Component& c) {
    return c.enabled() && c.object().activeInHierarchy();
}
}  // namespace

void AnimationSystem::lateFrame(World& world, float dt, float realDt) {
    if (version_ != world.structureVersion()) rebuild(world);
    // Objects are only deleted at the end of the frame, so every pointer stays valid here even
    // when advancing changes the tree.
    std::size_t n = animations_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animation& a = *animations_[i];
        if (runs(a)) a.advance(a.unscaled ? realDt : dt);
    }
    n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator& a = *animators_[i];
        if (runs(a)) a.advance(a.unscaled ? realDt : dt);
    }
}

}  // namespace platform
