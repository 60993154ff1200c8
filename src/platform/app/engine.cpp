#include "platform/app/engine.h"

#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

fs::path assetsDirectory() {
    if (const char* env = std::getenv("IRONPAW_ASSETS_DIR"); env && *env) return env;
    return IRONPAW_ASSETS_DIR;
}

Engine::Engine(const Options& options, fs::path assetsDir)
    : options_(options), resources_(assetsDir / "resources"), scenes_(assetsDir / "scenes", resources_) {
    World::setCurrent(&world_);
    Resources::setCurrent(&resources_);
    world_.random().reseed(options.seed);
    world_.screen() = {options.windowWidth, options.windowHeight};
    input_ = &world_.addSystem(std::make_unique<Input>());
    world_.setSceneSource([this](const std::string& name) { return scenes_.instantiate(name); });
}

Engine::~Engine() {
    world_.unloadAllScenes();
    if (World::current() == &world_) World::setCurrent(nullptr);
    if (Resources::current() == &resources_) Resources::setCurrent(nullptr);
}

void Engine::loadContent() { scenes_.readAll(); }

void Engine::start(const std::string& firstScene) { world_.addScene(scenes_.instantiate(firstScene)); }

}  // namespace platform
