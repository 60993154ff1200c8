// The fight turns from the bear's side: enemies join and arrive, the fight begins when all have
// arrived, the bear's action alternates with one hit of every enemy in joining order, a killed
// target pays its reward and leaves, and the bear runs on when no enemy is left.
#include <algorithm>

#include "level/damage_canvas.h"
#include "level/enemy.h"
#include "level/fight_panel.h"
#include "level/player.h"
#include "platform/audio/audio_source.h"
#include "progress/game.h"

Enemy* Player::fightEnemy(int index) {
    if (index < 0 || index >= static_cast<int>(fightEnemies.size())) return nullptr;
    return fightEnemies[static_cast<std::size_t>(index)].get();
}

void Player::fightAdd(Enemy& enemy) {
    fightEnemies.emplace_back(&enemy);
}

void Player::fightRemove(Enemy& enemy) {
    auto it = std::find_if(fightEnemies.begin(), fightEnemies.end(),
                           [&](const platform::Ref<Enemy>& e) { return e.get() == &enemy; });
    if (it != fightEnemies.end()) fightEnemies.erase(it);
    int last = static_cast<int>(fightEnemies.size()) - 1;
    if (feSelected > last) feSelected = last;
}

void Player::fightStart() {
    isFight = true;
    feSelected = 0;
    if (fightPanel) fightPanel->show();
}

void Player::fightEnd() {
    feIsHit = false;
    feHitSelected = 0;
    feReadyCount = 0;
    if (feMark) feMark->setPosition({0, feMark->position().y, -1000});
    isFight = false;
    run();
}

namespace {

// A struck enemy whose health has run out is killed, also before its own fixed step has marked it
// dead (one long step can run the blow and the action's end together).
bool killed(const Enemy& e) {
    return e.isDie || e.health <= 0;
}

// Pays the kill of `enemy` into the level's counters and takes it out of the fight.
void payAndRemove(Enemy& enemy) {
    EnemyStat row = EnemyStat::of(enemy.type);
    Game::levelCoins += row.coins;
    Game::levelExp += row.exp;
    DamageCanvas::showReward(row.coins, row.exp);
    Player::fightRemove(enemy);
    if (Player::aReward) Player::aReward->play();
}

}  // namespace

void Player::fightActiveEnd() {
    fightResetActive();
    // Every blow strikes the selected enemy, but the target can change while the action plays
    // out: each enemy killed in this action is paid for and leaves, not just the selected one,
    // so that no dead enemy is left to take a turn it can never end.
    for (std::size_t k = fightEnemies.size(); k-- > 0;)
        if (Enemy* e = fightEnemies[k].get(); e && killed(*e)) payAndRemove(*e);
    feIsHit = true;
    feHitSelected = -1;
    feHitNext();
}

void Player::feHitNext() {
    if (fightEnemies.empty()) {
        fightEnd();
        return;
    }
    ++feHitSelected;
    if (feHitSelected < static_cast<int>(fightEnemies.size())) {
        if (Enemy* e = fightEnemy(feHitSelected)) e->fightHit();
        return;
    }
    feIsHit = false;
    if (fightPanel) fightPanel->show();
}

void Player::fightStep(float dt) {
    Enemy* selected = selectedEnemy();
    if (feMark && selected && selected->mainBone) {
        platform::Vec3 bone = selected->mainBone->position();
        feMark->setPosition({bone.x, feMark->position().y, bone.z});
    }
    if (fIsActive) {
        advanceAction(dt);
        return;
    }
    if (feIsHit) {
        Enemy* e = fightEnemy(feHitSelected);
        if (!e) {
            feHitNext();  // the hitting enemy's objects are gone: its turn is over
            return;
        }
        face(e->object().position());
        if (!e->fIsHit) feHitNext();
        return;
    }
    if (selected) face(selected->object().position());
}
