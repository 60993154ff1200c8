// A world with input, the interface and animation systems, and the scene fixtures of a folder
// (tests/fixtures/<dir>/scenes and .../resources), for the interface tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animation_system.h"
#include "platform/anim/register.h"
#include "platform/content/scene_library.h"
#include "platform/input/input.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_system.h"

namespace platform::test {

inline std::string fixtureDir(const std::string& dir) {
    return std::string(IRONPAW_TEST_FIXTURES) + "/" + dir;
}

struct UiTestWorld {
    explicit UiTestWorld(const std::string& dir, int width = 1280, int height = 720)
        : resources(fixtureDir(dir) + "/resources"), library(fixtureDir(dir) + "/scenes", resources) {
        registerUiComponents(Registry::global());
        registerAnimComponents(Registry::global());
        input = &world.addSystem(std::make_unique<Input>());
        ui = &world.addSystem(std::make_unique<UiSystem>());
        world.addSystem(std::make_unique<AnimationSystem>());
        world.screen() = {width, height};
        World::setCurrent(&world);
    }

    Scene& load(const std::string& scene) { return world.addScene(library.instantiate(scene)); }

    // The object at a path; fails the test when there is none.
    Object& at(const std::string& path) {
        Object* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).get<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    void frame(float dt = 1.0f / 60) { world.frame(dt); }
    void press(Vec2 p) {
        input->queuePointerMove(p);
        input->queuePointerButton(true);
        frame();
    }
    void moveTo(Vec2 p) {
        input->queuePointerMove(p);
        frame();
    }
    void release(Vec2 p) {
        input->queuePointerMove(p);
        input->queuePointerButton(false);
        frame();
    }
    // A press in one frame and a release in the next, as the driver clicks.
    void click(Vec2 down, Vec2 up) {
        press(down);
        release(up);
    }

    Resources resources;
    SceneLibrary library;
    World world;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace platform::test
