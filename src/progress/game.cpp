// Game's class-level fields, its creation step, and loading and saving the progress.
#include "progress/game.h"

#include "platform/store/settings_store.h"
#include "progress/store_keys.h"

// The numbers stay zero and the maps empty until loadStats runs.
int Game::coins = 0;
int Game::damageMin = 0;
int Game::damageMax = 0;
int Game::health = 0;
int Game::shield = 0;
int Game::mana = 0;
int Game::exp = 0;
int Game::level = 0;
int Game::skillsPoints = 0;
std::map<std::string, BearStuff, std::less<>> Game::stuffs;
std::map<std::string, int, std::less<>> Game::itemsCount;

void Game::onCreate() {
    // The stored progress must be in place before the statistics are derived from it.
    loadStats();
    calcStats();
    levelPlaying = false;
}

void Game::loadStats() {
    auto& store = platform::settingsStore();
    coins = store.getInt(progress_keys::kCoins, 0);
    exp = store.getInt(progress_keys::kExp, 0);
    // A fresh store starts at level 1, unlike the other numbers, which default to 0.
    level = store.getInt(progress_keys::kLevel, 1);
    skillsPoints = store.getInt(progress_keys::kSkillsPoints, 0);

    // Assignment replaces what a previous load left, so loading again is harmless.
    for (const auto& type : BearStuff::types) {
        const std::string name = store.getString(progress_keys::equipped(type), "");
        stuffs[type] = BearStuff::getStuff(BearStuff::getList(type), name);
    }
    // Flasks that were never stored still get an entry, with a count of 0.
    for (const auto& flask : BearStuff::getList("item"))
        itemsCount[flask.name] = store.getInt(progress_keys::itemsCount(flask.name), 0);
}

// Writes only these two values; level, skill points, equipment and flask counts are not saved
// here.
void Game::saveStats() {
    auto& store = platform::settingsStore();
    store.setInt(progress_keys::kCoins, coins);
    store.setInt(progress_keys::kExp, exp);
}

// Uses find so that a lookup adds no slot, and std::less<> lets it take a string_view directly.
// The reference points into the map, so a later change of that slot shows through it.
const BearStuff& Game::worn(std::string_view type) {
    const auto it = stuffs.find(type);
    return it == stuffs.end() ? BearStuff::defStuff : it->second;
}
