/*
 * Assembles one run of the game and advances it a frame at a time. The constructor makes its world
 * and resources the current ones, adds the systems, and gives the world a callback that builds
 * scenes by name. After that loadContent() reads the scene files, start() adds the first scene and
 * frame() is repeated. A ContentError thrown in frame() ends the run, while one from loadContent()
 * or start() goes to the caller.
 */
#include "platform/app/engine.h"

#include <cstdlib>
#include <iostream>

#include "platform/ads/make_ad_client.h"
#include "platform/anim/animation_system.h"
#include "platform/app/audio_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace fs = std::filesystem;

fs::path assetsDirectory() {
    // A variable that is set but empty counts as unset, so the built-in folder is used.
    if (const char* env = std::getenv("IRONPAW_ASSETS_DIR"); env && *env) return env;
    return IRONPAW_ASSETS_DIR;
}

Engine::Engine(const Options& options, fs::path assetsDir)
    : options_(options), resources_(assetsDir / "resources"), scenes_(assetsDir / "scenes", resources_) {
    World::setCurrent(&world_);
    Resources::setCurrent(&resources_);
    world_.random().reseed(options.seed);
    world_.screen() = {options.windowWidth, options.windowHeight};
    // Order within each phase of the frame: input first; after each fixed step, trigger contacts;
    // late in the frame, pointer routing, then animation, audio clocks and particles.
    input_ = &world_.addSystem(std::make_unique<Input>());
    world_.addSystem(std::make_unique<PhysicsSystem>());
    world_.addSystem(std::make_unique<UiSystem>());
    world_.addSystem(std::make_unique<AnimationSystem>());
    world_.addSystem(std::make_unique<AudioSystem>(makeAudioBackend(options, std::cerr)));
    world_.addSystem(std::make_unique<ParticleRunner>());
    world_.addSystem(std::make_unique<RenderSettings>());
    world_.addSystem(std::make_unique<RenderSystem>());
    ads_ = makeAdClient(options.ads, world_);
    setAdClient(ads_.get());
    world_.setSceneSource([this](const std::string& name) { return scenes_.instantiate(name); });
}

Engine::~Engine() {
    // Scenes go first, while the ad client, world and resources they may reach are still
    // registered. Each global is then cleared if it still points at this engine's own object, so a
    // newer engine's registration survives.
    world_.unloadAllScenes();
    if (adClient() == ads_.get()) setAdClient(nullptr);
    if (World::current() == &world_) World::setCurrent(nullptr);
    if (Resources::current() == &resources_) Resources::setCurrent(nullptr);
}

void Engine::frame(float dt) {
    // After a content failure no further frame runs, which keeps the message to a single one.
    if (exitStatus_ != 0) return;
    try {
        world_.frame(dt);
        if (SettingsStore* store = settingsStoreIfSet()) store->retryUnwritten();
    } catch (const ContentError& e) {
        std::cerr << "ironpaw: " << e.what() << "\n";
        exitStatus_ = 1;
        world_.requestQuit();
    }
}

void Engine::loadContent() {
    scenes_.readAll();
}

void Engine::start(const std::string& firstScene) {
    world_.addScene(scenes_.instantiate(firstScene));
}

}  // namespace platform
