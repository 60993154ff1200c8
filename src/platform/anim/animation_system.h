// AnimationSystem: advances every Animation and Animator of the active objects once a frame.
//
// Runs in the frame's late phase with the scaled frame time, or the real frame time for the
// ones marked unscaled (the pause screen animates while the time scale is 0). The list of
// components is rebuilt only when the world's tree changes shape; steady frames allocate nothing.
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

private:
    void rebuild(World& world);
    void collect(Object& object);

    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
    unsigned long version_ = 0;
};

}  // namespace platform
