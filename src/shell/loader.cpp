#include "shell/loader.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "progress/game.h"
#include "shell/ad.h"

platform::Ref<platform::Object> Loader::loadingWrap;
platform::Ref<platform::Animation> Loader::loadingAnimation;
int Loader::currentLevel = 0;
std::deque<Loader::Step> Loader::actions;

namespace {

platform::World& runningWorld() {
    return *platform::World::current();
}
std::string mapScene(int level) {
    return "Map" + std::to_string(level);
}

// True from the moment a level's (or the hub's) sequence is queued until its scenes are in
// place, so that a second tap cannot queue a second copy of them.
bool levelQueued = false;
bool hubQueued = false;

void finishHub() {
    hubQueued = false;
    Loader::HideLoading();
}

}  // namespace

void Loader::onCreate() {
    runningWorld().loadScene("Loading");
    runningWorld().onSceneLoaded(OnLoadingLoaded);
    LoadHubScene();
}

void Loader::OnLoadingLoaded(platform::Scene& scene) {
    if (scene.name() != "Loading") return;
    platform::Object* wrap = platform::find("LoadingCanvas/Wrap");
    loadingWrap = wrap;
    loadingAnimation = wrap ? wrap->get<platform::Animation>() : nullptr;
}

void Loader::onFixedStep(float) {
    // Until the loading screen has arrived, and while a scene is still being loaded or unloaded,
    // the queue waits.
    if (actions.empty() || !loadingAnimation || loadingAnimation->isPlaying()) return;
    if (runningWorld().sceneOperationsPending()) return;
    Step step = actions.front();
    actions.pop_front();
    step();
}

void Loader::ShowLoading() {
    if (loadingAnimation) loadingAnimation->play("CanvasShow");
}

void Loader::HideLoading() {
    if (loadingAnimation) loadingAnimation->play("CanvasHide");
}

void Loader::LoadHubScene() {
    runningWorld().loadScene("Hub");
}
void Loader::UnloadHubScene() {
    runningWorld().unloadScene("Hub");
}

void Loader::LoadGameScene() {
    runningWorld().loadScene("Game");
    currentLevel = Game::getSelectedLevel();
    runningWorld().loadScene(mapScene(currentLevel));
}

void Loader::UnloadGameScene() {
    runningWorld().unloadScene("Game");
    runningWorld().unloadScene(mapScene(currentLevel));
}

void Loader::startLevel() {
    levelQueued = false;
    Game::start();
}

bool Loader::levelComing() {
    return levelQueued || runningWorld().sceneNamed("Game") != nullptr;
}

void Loader::LoadHub() {
    if (hubQueued || runningWorld().sceneNamed("Hub")) return;
    hubQueued = true;
    actions.insert(actions.end(), {ShowLoading, Ad::showBanner, UnloadGameScene, LoadHubScene, finishHub});
}

void Loader::LoadGame() {
    // Two quick taps on play (or two fingers) ask twice; the level is loaded once.
    if (levelComing()) return;
    levelQueued = true;
    actions.insert(actions.end(),
                   {ShowLoading, UnloadHubScene, LoadGameScene, Ad::hideBanner, startLevel, HideLoading});
}

void Loader::ReloadGame() {
    if (levelQueued) return;
    levelQueued = true;
    actions.insert(actions.end(), {ShowLoading, UnloadGameScene, LoadGameScene, startLevel, HideLoading});
}
