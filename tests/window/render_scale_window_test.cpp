// The render scale a renderer in a real window starts at: a renderer that draws on the processor
// settles at the smallest scale, and starting there keeps its first frames from making (and the
// memory from peaking with) a 3D scene of the window's size.
#include <gtest/gtest.h>

#include "headless_game.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/software_renderer.h"
#include "support/game_window.h"

namespace {

using namespace platform;
using RenderScaleInAWindow = testing_support::GameWindowTest;

TEST_F(RenderScaleInAWindow, AnAutomaticScaleStartsAtTheSmallestOnASoftwareRenderer) {
    HeadlessGame game;
    gl::GlRenderer renderer(gl::RenderScale::automatic());
    playFrame(game.engine(), renderer);
    EXPECT_EQ(renderer.sceneScale(), gl::drawsOnTheProcessor() ? gl::RenderScale::kSmallest : 1.0f);
}

}  // namespace
