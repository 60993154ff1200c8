// The level map's stored values: selected level, highest unlocked level, stars per level.
// No copy is kept and no argument is checked: the level end decides the numbers.
#include "platform/store/settings_store.h"
#include "progress/game.h"
#include "progress/store_keys.h"

int Game::getSelectedLevel() {
    return platform::settingsStore().getInt(progress_keys::kLevelSelected, 1);
}

void Game::setSelectedLevel(int level) {
    platform::settingsStore().setInt(progress_keys::kLevelSelected, level);
}

int Game::getLevelMax() {
    return platform::settingsStore().getInt(progress_keys::kLevelMax, 1);
}

void Game::setLevelMax(int number) {
    platform::settingsStore().setInt(progress_keys::kLevelMax, number);
}

int Game::getLevelStars(int number) {
    return platform::settingsStore().getInt(progress_keys::levelStars(number), 0);
}

void Game::setLevelStars(int number, int stars) {
    platform::settingsStore().setInt(progress_keys::levelStars(number), stars);
}
