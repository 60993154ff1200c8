// Steady frames allocate nothing: the hub, a level's run, a fight waiting for the bear's turn and
// a whole turn, each played on after a warm-up and counted.
#pragma once

#include <functional>

#include "headless_game.h"

namespace testing_support {

// Plays `game` from its start through those stretches with `frame` (one frame of 1/60 s, played
// headless or drawn in a window) and expects no allocation in the counted frames of each.
void expectSteadyFramesAllocateNothing(HeadlessGame& game, const std::function<void()>& frame);

}  // namespace testing_support
