#include "headless_game.h"

#include "game_hooks.h"
#include "platform/content/registry.h"
#include "shell/loader.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSettleFrames = 240;  // four seconds: loads done and the loading screen faded

// The registry is process-wide: the types are added once, however many games are made.
bool registerOnce() {
    platform::registerPlatformComponents(platform::Registry::global());
    gameHooks().registerComponents(platform::Registry::global());
    return true;
}

}  // namespace

platform::Options HeadlessGame::options() {
    static const bool registered = registerOnce();
    (void)registered;
    platform::Options o;
    o.headless = true;
    o.ads = "none";
    return o;
}

HeadlessGame::HeadlessGame() : engine_(options(), platform::assetsDirectory()) {
    engine_.loadContent();
    engine_.start("Boot");
}

void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(kFrame);
}

void HeadlessGame::waitForHub() {
    frames(kSettleFrames);
}

void HeadlessGame::enterSelectedLevel() {
    Loader::LoadGame();
    frames(kSettleFrames);
}
