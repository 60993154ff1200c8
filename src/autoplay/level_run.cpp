#include "autoplay/level_run.h"

#include <algorithm>
#include <string>

#include "level/enemy.h"
#include "level/fight_panel.h"
#include "level/map_info.h"
#include "level/player.h"
#include "platform/core/lookup.h"
#include "platform/ui/canvas_group.h"
#include "progress/game.h"

namespace autoplay {

namespace {

// No level of ours takes this long; a bot stuck longer has met a fault, and says so.
constexpr double kLongestLevel = 1200;
constexpr double kLongestTurnWait = 120;
constexpr float kDrinkBelow = 0.35f;  // share of health under which a flask is drunk
const std::string kPanel = "GameCanvas/FightPanel/";

bool bearsTurn() {
    if (!Game::levelPlaying || !Player::isFight || Player::fIsActive || Player::feIsHit) return false;
    auto* panel = platform::componentAt<platform::CanvasGroup>("GameCanvas/FightPanel");
    return panel && panel->blocksInput;
}

// The index in the fight of the enemy with the least health and shield left, or -1.
int weakestEnemy() {
    int best = -1, bestLeft = 0;
    for (int i = 0; i < static_cast<int>(Player::fightEnemies.size()); ++i) {
        const Enemy* e = Player::fightEnemy(i);
        if (!e || e->isDie) continue;
        const int left = e->health + e->shield;
        if (best < 0 || left < bestLeft) best = i, bestLeft = left;
    }
    return best;
}

// A touch on the enemy; where enemies crowd, one may hide another from the touch, and then the
// target key steps the mark along the fight until it is there.
void target(Hand& hand, int index) {
    if (index < 0 || index == Player::feSelected) return;
    const Enemy* e = Player::fightEnemy(index);
    if (!e) return;
    const platform::Object* bone = e->object().find("model/Armature/Bone");
    hand.tap(bone ? *bone : e->object());
    for (std::size_t n = 0; n < Player::fightEnemies.size() && Player::feSelected != index && bearsTurn();
         ++n)
        hand.press(platform::Key::Tab);
}

// The fight panel's slot holding a health flask with flasks left, or "".
std::string healthFlaskSlot() {
    for (const char* slot : {"item1", "item2", "item3", "item4"}) {
        auto worn = Game::stuffs.find(slot);
        if (worn == Game::stuffs.end() || worn->second.health <= 0) continue;
        auto count = Game::itemsCount.find(worn->second.name);
        if (count != Game::itemsCount.end() && count->second > 0) return slot;
    }
    return "";
}

// The button of the bear's action this turn.
std::string chooseAction() {
    const bool low = Player::health < static_cast<int>(kDrinkBelow * static_cast<float>(Player::maxHealth));
    if (std::string slot = healthFlaskSlot(); low && !slot.empty()) return slot;
    for (int k : {3, 2, 1})
        if (Player::skillUnlocked(k - 1) && Player::skillsSteps[static_cast<std::size_t>(k - 1)] == 0 &&
            Player::mana >= FightPanel::kSkillCost)
            return "btnSkill" + std::to_string(k);
    return "btnFight1";
}

int starsFor(double time) {
    const MapInfo* info = Game::levelInfo.get();
    if (!info) return 1;
    return time <= info->goldTime ? 3 : (time <= info->silverTime ? 2 : 1);
}

}  // namespace

LevelOutcome playLevel(Hand& hand) {
    LevelOutcome outcome;
    const double start = hand.playedSeconds();
    while (Game::levelPlaying && hand.playedSeconds() - start < kLongestLevel) {
        if (!hand.waitUntil([] { return bearsTurn() || !Game::levelPlaying; }, kLongestTurnWait)) break;
        if (!Game::levelPlaying) break;
        target(hand, weakestEnemy());
        if (!bearsTurn()) continue;  // the touch's frames may have ended the turn's window
        if (!hand.click(kPanel + chooseAction())) return outcome;
        ++outcome.actions;
        hand.waitUntil([] { return !bearsTurn(); }, 5);
    }
    if (Game::levelPlaying) return outcome;
    outcome.ended = true;
    outcome.won = !Player::isDie;
    outcome.time = Game::levelTime;
    outcome.stars = outcome.won ? starsFor(outcome.time) : 0;
    outcome.coins = Game::levelCoins;
    outcome.exp = Game::levelExp;
    outcome.healthLeft =
        Player::maxHealth > 0 ? std::max(0.0, static_cast<double>(Player::health) / Player::maxHealth) : 0;
    return outcome;
}

bool leaveLevel(Hand& hand) {
    // The end screen's counters run first; its button takes a click once they are done.
    hand.waitUntil([] { return !Game::isLevelCountersAnim; }, 20);
    hand.wait(0.5);
    return hand.click("EndCanvas/Wrap/MainMenu");
}

}  // namespace autoplay
