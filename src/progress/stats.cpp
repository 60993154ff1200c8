// Derived statistics from the worn pieces, and the experience curve with its level-ups.
#include <cmath>

#include "platform/store/settings_store.h"
#include "progress/game.h"
#include "progress/store_keys.h"
#include "progress/truncate.h"

// Runs on every hub refresh: slot lookups take string views, so nothing is allocated.
void Game::calcStats() {
    const BearStuff& weapon = worn("weapon");
    damageMin = 3;
    damageMax = 5;
    // A worn weapon replaces the bare-paw range rather than adding to it.
    if (weapon.damageMin >= 1) {
        damageMin = weapon.damageMin;
        damageMax = weapon.damageMax;
    }

    const BearStuff& ring = worn("ring");
    health = 100 + ring.health;
    shield = 0;
    for (const char* type : {"head", "body", "shield", "ring", "foot"}) shield += worn(type).shield;
    mana = 25 + ring.mana;
}

void Game::addExp(int ex) {
    exp += ex;
    if (exp < getLevelExp(level)) return;
    // One level per call, however many thresholds were passed; the next call checks again.
    auto& store = platform::settingsStore();
    level += 1;
    store.setInt(progress_keys::kLevel, level);
    skillsPoints += 1;
    store.setInt(progress_keys::kSkillsPoints, skillsPoints);
}

int Game::getLevelExp(int lvl) {
    const float l = static_cast<float>(lvl);
    return truncToInt(powf(l, 1.5f) * 50.0f);
}

float Game::getLevelExpAmount() {
    const int low = getLevelExp(level - 1);
    const int high = getLevelExp(level);
    const int d = exp - low;
    if (d < 1) return 0.0f;
    // Not clamped: experience past the threshold (one level-up per call) reads above 1.
    return static_cast<float>(d) / static_cast<float>(high - low);
}
