#include "level/flow_buttons.h"

#include "level/player.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "progress/game.h"
#include "shell/loader.h"

void BtnContinue::act() {
    Game::resume();
}

void BtnEndGame::act() {
    // The bear's fixed step stands still from here, so that it does not end the level again.
    Player::isStuck = true;
    Game::resume();
    Game::end(true);
}

void BtnExit::act() {
    Game::resume();
    world().requestQuit();
}

void BtnReload::act() {
    Game::resume();
    Loader::ReloadGame();
}

void BtnPause::act() {
    Game::pause();
}

void BtnPause::onFrame(float) {
    auto* input = world().system<platform::Input>();
    if (!input || !Game::levelPlaying) return;
    const bool paused = world().time().timeScale == 0;
    if (input->focusLost() && !paused) {
        Game::pause();  // the player looks elsewhere: the level waits for them
    } else if (input->keyPressed(platform::Key::Escape)) {
        paused ? Game::resume() : Game::pause();
    }
}
