// Steady frames allocate nothing: the real game, headless, in the hub and in a level, counted by a
// replacement of the global allocation functions that only counts while a test asks it to. The
// window test program runs the same through the real renderer.
#include <gtest/gtest.h>

#include "platform/store/memory_store.h"
#include "support/steady_frames.h"

namespace {

TEST(SteadyState, TheHubAndALevelRunWithoutAllocating) {
    platform::MemoryStore store;
    platform::setSettingsStore(&store);
    {
        HeadlessGame game;
        testing_support::expectSteadyFramesAllocateNothing(game, [&] { game.engine().frame(1.0f / 60); });
    }
    platform::setSettingsStore(nullptr);
}

}  // namespace
