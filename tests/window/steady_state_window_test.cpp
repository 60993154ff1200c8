// Steady frames allocate nothing through the real renderer either: the game drawn in a window
// (this program runs under a virtual display), frame after frame, counted as headless, with the 3D
// pass at the window's size and at half of it.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/gl_renderer.h"
#include "support/game_window.h"
#include "support/steady_frames.h"

namespace {

using namespace platform;
using SteadyStateInAWindow = testing_support::GameWindowTest;

TEST_F(SteadyStateInAWindow, TheHubAndALevelDrawWithoutAllocating) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE("the 3D pass at " + std::to_string(scale));
        HeadlessGame game;
        gl::GlRenderer renderer(gl::RenderScale::fixed(scale));
        testing_support::expectSteadyFramesAllocateNothing(game, [&] { playFrame(game.engine(), renderer); });
        EXPECT_GT(renderer.drawCalls(), 10) << "the frames were drawn";
        EXPECT_EQ(renderer.sceneScale(), scale);
    }
}

}  // namespace
