// A fixture for tests that draw the game in a real window (under a virtual display): the
// settings kept in memory, a 1280×720 window, and one frame of play drawn and shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/store/memory_store.h"

namespace testing_support {

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setSettingsStore(&store_);
        std::string error;
        window_ = platform::Window::open(1280, 720, false, false, error);
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override {
        window_.reset();
        platform::setSettingsStore(nullptr);
    }
    // A frame of play at 60 a second, drawn by `renderer` and shown.
    void playFrame(platform::Engine& engine, platform::gl::GlRenderer& renderer) {
        window_->poll(engine.input());
        engine.world().screen() = {window_->width(), window_->height()};
        engine.frame(1.0f / 60);
        renderer.render(engine.world(), window_->width(), window_->height());
        window_->swap();
    }

    platform::MemoryStore store_;
    std::unique_ptr<platform::Window> window_;
};

}  // namespace testing_support
