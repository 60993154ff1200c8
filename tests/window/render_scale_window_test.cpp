// The render scale a renderer in a real window starts at: a renderer that draws on the processor
// settles at the smallest scale, and starting there keeps its first frames from making (and the
// memory from peaking with) a 3D scene of the window's size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/software_renderer.h"
#include "platform/store/memory_store.h"
#include "support/steady_frames.h"

namespace {

using namespace platform;

TEST(RenderScaleInAWindow, AnAutomaticScaleStartsAtTheSmallestOnASoftwareRenderer) {
    MemoryStore store;
    setSettingsStore(&store);
    {
        std::string error;
        std::unique_ptr<Window> window = Window::open(1280, 720, false, false, error);
        ASSERT_TRUE(window) << error;
        HeadlessGame game;
        gl::GlRenderer renderer(gl::RenderScale::automatic());
        Engine& engine = game.engine();
        engine.world().screen() = {window->width(), window->height()};
        engine.frame(1.0f / 60);
        renderer.render(engine.world(), window->width(), window->height());
        EXPECT_EQ(renderer.sceneScale(), gl::drawsOnTheProcessor() ? gl::RenderScale::kSmallest : 1.0f);
    }
    setSettingsStore(nullptr);
}

}  // namespace
