// The engine assembled: world, content, systems and the settings store, for one run.
//
// The game plugs in through GameHooks: its component types, what it reads from the command line
// (the language), and the sections it adds to the driver's state.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_client.h"
#include "platform/app/options.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/content/scene_library.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"

namespace platform {

class Driver;
class Engine;

struct GameHooks {
    std::function<void(Registry&)> registerComponents;
    std::function<void(const Options&)> configure;
    std::function<void(Driver&)> addDriverState;
    // For the frame bench: enters the scene named as a player reaches it (a level through the
    // map's flow, with its bear, camera and HUD), playing frames until it runs; false when the
    // game has no such way in, and the scene is then loaded over the first one.
    std::function<bool(Engine&, const std::string&)> enterScene;
    // `ironpaw autoplay`: plays the started game headless with a bot; returns the exit status.
    std::function<int(Engine&, const Options&)> autoplay;
    std::string firstScene = "Boot";
};

// The folder that holds scenes/ and resources/: $IRONPAW_ASSETS_DIR, else the source tree's.
std::filesystem::path assetsDirectory();
// Registers every engine component type (interface, animation, physics, audio, rendering).
void registerPlatformComponents(Registry& registry);

class Engine {
public:
    Engine(const Options& options, std::filesystem::path assetsDir);
    ~Engine();

    // Reads and validates every scene file (and the templates they use); throws ContentError.
    void loadContent();
    // Loads the first scene now; its creation callbacks run before this returns.
    void start(const std::string& firstScene);
    // One frame of `dt` seconds of real time. A content file that fails while the game runs (a
    // scene loaded later) is named once on stderr and ends the run with status 1.
    void frame(float dt);
    int exitStatus() const { return exitStatus_; }

    World& world() { return world_; }
    Resources& resources() { return resources_; }
    SceneLibrary& scenes() { return scenes_; }
    Input& input() { return *input_; }
    AdClient* ads() { return ads_.get(); }
    const Options& options() const { return options_; }
    bool quitRequested() const { return world_.quitRequested(); }

private:
    Options options_;
    World world_;
    Resources resources_;
    SceneLibrary scenes_;
    Input* input_ = nullptr;
    std::unique_ptr<AdClient> ads_;
    int exitStatus_ = 0;
};

}  // namespace platform
