// Steady frames allocate nothing through the real renderer either: the game drawn in a window
// (this program runs under a virtual display), frame after frame, counted as headless, with the 3D
// pass at the window's size and at half of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/store/memory_store.h"
#include "support/steady_frames.h"

namespace {

using namespace platform;

TEST(SteadyStateInAWindow, TheHubAndALevelDrawWithoutAllocating) {
    MemoryStore store;
    setSettingsStore(&store);
    {
        std::string error;
        std::unique_ptr<Window> window = Window::open(1280, 720, false, false, error);
        ASSERT_TRUE(window) << error;
        for (float scale : {1.0f, 0.5f}) {
            SCOPED_TRACE("the 3D pass at " + std::to_string(scale));
            HeadlessGame game;
            gl::GlRenderer renderer(gl::RenderScale::fixed(scale));
            Engine& engine = game.engine();
            testing_support::expectSteadyFramesAllocateNothing(game, [&] {
                window->poll(engine.input());
                engine.world().screen() = {window->width(), window->height()};
                engine.frame(1.0f / 60);
                renderer.render(engine.world(), window->width(), window->height());
                window->swap();
            });
            EXPECT_GT(renderer.drawCalls(), 10) << "the frames were drawn";
            EXPECT_EQ(renderer.sceneScale(), scale);
        }
    }
    setSettingsStore(nullptr);
}

}  // namespace
