// The frame bench's --bench-hide leaves a part of the tree out of the picture on every other
// frame: what lies within it is not drawn, everything else is, and the next frame draws it again.
#include <gtest/gtest.h>

#include "headless_game.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/skinned_mesh.h"
#include "support/game_window.h"

namespace {

using namespace platform;
using HideWithinInAWindow = testing_support::GameWindowTest;

TEST_F(HideWithinInAWindow, LeavesOutWhatLiesWithinTheObjectAndDrawsItAgainAfter) {
    HeadlessGame game;
    gl::GlRenderer renderer(gl::RenderScale::fixed(0.5f));
    for (int i = 0; i < 30; ++i) playFrame(game.engine(), renderer);  // the backdrop settles
    const auto figures = game.engine().world().system<RenderSystem>()->members<SkinnedMesh>();
    ASSERT_FALSE(figures.empty()) << "the hub shows the bear";
    const Object& bear = figures.front()->object();

    playFrame(game.engine(), renderer);
    const long whole = renderer.stats().triangles;
    renderer.hideWithin(&bear);
    playFrame(game.engine(), renderer);
    const long without = renderer.stats().triangles;
    renderer.hideWithin(nullptr);
    playFrame(game.engine(), renderer);
    const long again = renderer.stats().triangles;

    EXPECT_LT(without, whole - 500) << "the bear's parts were left out";
    EXPECT_GT(without, 0) << "the rest of the hub was still drawn";
    EXPECT_EQ(again, whole);
}

}  // namespace
