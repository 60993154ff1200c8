// AnimationSystem: advances every Animation and Animator of the active objects once a frame.
//
// Runs in the frame's late phase with the scaled frame time, or the real frame time for the
// ones marked unscaled (the pause screen animates while the time scale is 0). The components join
// the list as they are created and leave it as they are destroyed, so no frame walks the tree;
// those of inactive objects stay listed and are skipped. Steady frames allocate nothing.
#pragma once

#include <vector>

#include "platform/core/world.h"

namespace platform {

class Animation;
class Animator;

class AnimationSystem : public System {
public:
    AnimationSystem();
    void lateFrame(World& world, float dt, float realDt) override;

    // Components join when they are created and leave when destroyed, so a frame walks no tree.
    void add(Animation* animation) { animations_.push_back(animation); }
    void add(Animator* animator) { animators_.push_back(animator); }
    void remove(Animation* animation);
    void remove(Animator* animator);

private:
    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
};

}  // namespace platform
