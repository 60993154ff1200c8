// Collecting and advancing the animated components.
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace platform {

AnimationSystem::AnimationSystem() {
    animations_.reserve(256);
    animators_.reserve(64);
}

void AnimationSystem::remove(Animation* animation) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), animation), animations_.end());
}

void AnimationSystem::remove(Animator* animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), animator), animators_.end());
}

namespace {
// Advancing may switch objects off (an "active" track); those stop at once.
bool runs(const Component& c) {
    return c.enabled() && c.object().activeInHierarchy();
}
}  // namespace

void AnimationSystem::lateFrame(World&, float dt, float realDt) {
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
