// The three skills: stored level, damage range and recharge length, and upgrades.
#include "platform/store/settings_store.h"
#include "progress/game.h"
#include "progress/store_keys.h"
#include "progress/truncate.h"

namespace {

// Base damage and the recharge curve's divisor and floor of one skill.
struct SkillRow {
    int baseDamage;
    float divisor;
    int minSteps;
};

constexpr SkillRow kSkills[] = {
    {3, 50.0f, 2},
    {5, 80.0f, 4},
    {8, 60.0f, 3},
};

// The row of skill 1..3, or nullptr for any other number.
const SkillRow* skillRow(int skill) {
    return skill >= 1 && skill <= 3 ? &kSkills[skill - 1] : nullptr;
}

}  // namespace

int Game::getSkillLevel(int num) {
    return platform::settingsStore().getInt(progress_keys::skillLevel(num), 1);
}

int Game::getSkillMinDamage(int skill, int level) {
    const SkillRow* row = skillRow(skill);
    if (!row) return 0;
    return row->baseDamage + truncToInt(static_cast<float>(level) * 1.5f);
}

int Game::getSkillMaxDamage(int skill, int level) {
    const SkillRow* row = skillRow(skill);
    if (!row) return 0;
    return row->baseDamage + 2 * level;
}

// 11 steps at level 1, about one step fewer every divisor / 12 levels, never below the floor.
int Game::getSkillSteps(int skill, int level) {
    const SkillRow* row = skillRow(skill);
    if (!row) return 0;
    const float x = (static_cast<float>(level) / -row->divisor + 1.0f) * 12.0f;
    const int steps = truncToInt(x);
    return steps > row->minSteps ? steps : row->minSteps;
}

// Stores the given level as it is (the skills menu passes the current level plus one).
void Game::upgradeSkill(int num, int level) {
    if (skillsPoints < 1) return;
    auto& store = platform::settingsStore();
    store.setInt(progress_keys::skillLevel(num), level);
    skillsPoints -= 1;
    store.setInt(progress_keys::kSkillsPoints, skillsPoints);
}
