// A world with the animation system and the scene fixtures of tests/fixtures/anim.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/register.h"
#include "platform/content/scene_library.h"

namespace platform::test {

// Builds a world that plays animation clips from the fixture directory, for the animation tests to
// use directly or derive from. The constructor registers the animation components before a scene
// can be loaded, then adds the system that moves clips on with each frame. Tests load a fixture
// scene or create bare objects, then step time with frames.
inline std::string animFixtures() {
    return std::string(IRONPAW_TEST_FIXTURES) + "/anim";
}

struct AnimTestWorld {
    AnimTestWorld()
        : resources(animFixtures() + "/resources"), library(animFixtures() + "/scenes", resources) {
        registerAnimComponents(Registry::global());
        world.addSystem(std::make_unique<AnimationSystem>());
        World::setCurrent(&world);
    }

    Scene& load(const std::string& scene) { return world.addScene(library.instantiate(scene)); }
    // An empty object in a scene of its own.
    Object& object(const std::string& name) {
        // The scene is made on first use, and later objects share it.
        if (!world.sceneNamed("Test")) world.addScene(std::make_unique<Scene>("Test"));
        return world.createObject(name, nullptr, world.sceneNamed("Test"));
    }
    Object& at(const std::string& path) {
        Object* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }

    // Declared before library, whose constructor takes it; members are initialised in this order.
    Resources resources;
    SceneLibrary library;
    World world;
};

// A clip from its JSON description.
inline std::shared_ptr<const AnimationClip> clipOf(const char* json) {
    return std::make_shared<AnimationClip>(AnimationClip::parse(Json::parse(json), ""));
}

}  // namespace platform::test
