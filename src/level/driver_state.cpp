/*
 * Copies the fight state into JSON objects, reading the game's fields and changing none of them.
 * The player's values are static and need no argument, while an enemy's come from the instance
 * passed in. Both share vec for positions, and most keys repeat the field's own name, so renaming
 * a key changes what a reader of the output must look up.
 */
#include "level/driver_state.h"

#include "level/enemy.h"
#include "level/map_path.h"
#include "level/player.h"

namespace {

// Positions go out as a three-element array in the order x, y, z.
platform::Json vec(platform::Vec3 v) {
    return platform::Json::array({v.x, v.y, v.z});
}

}  // namespace

platform::Json playerDriverState() {
    platform::Json p = platform::Json::object();
    p["isRun"] = Player::isRun;
    p["isFight"] = Player::isFight;
    p["runTimer"] = Player::runTimer;
    p["rotationY"] = Player::rotationY;
    p["isCameraFollow"] = Player::isCameraFollow;
    p["endTimer"] = Player::endTimer;
    p["ended"] = Player::ended;
    p["isTaking"] = Player::isTaking;
    p["takingTimer"] = Player::takingTimer;
    p["isDie"] = Player::isDie;
    p["isStuck"] = Player::isStuck;
    p["maxHealth"] = Player::maxHealth;
    p["health"] = Player::health;
    p["maxShield"] = Player::maxShield;
    p["shield"] = Player::shield;
    p["maxMana"] = Player::maxMana;
    p["mana"] = Player::mana;
    p["tmpHealth"] = Player::tmpHealth;
    p["tmpShield"] = Player::tmpShield;
    p["tmpMana"] = Player::tmpMana;
    p["feSelected"] = Player::feSelected;
    p["feIsHit"] = Player::feIsHit;
    p["feHitSelected"] = Player::feHitSelected;
    p["fIsActive"] = Player::fIsActive;
    p["fActiveTimer"] = Player::fActiveTimer;
    p["fActiveStage"] = Player::fActiveStage;
    // Only the name of the piece is written, not its other fields.
    p["fActiveStuff"] = Player::fActiveStuff.name;
    p["fActiveType"] = static_cast<int>(Player::fActiveType);
    p["feReadyCount"] = Player::feReadyCount;
    // The three elements are listed by hand, so a longer skillsSteps would need its new elements
    // added here.
    p["skillsSteps"] = platform::Json::array({Player::skillsSteps[0], Player::skillsSteps[1], Player::skillsSteps[2]});
    platform::Json enemies = platform::Json::array();
    // An empty reference still adds a default Json value, so each position in the array matches
    // the same index in fightEnemies. Living references are written as the scene path of the
    // enemy's object.
    for (const auto& e : Player::fightEnemies) enemies.push_back(e ? platform::Json(e->object().path()) : platform::Json());
    p["fightEnemies"] = enemies;
    p["moveTo"] = vec(Player::moveTo);
    // Zero stands both for no path and for a path with no entries left in it.
    p["pathLeft"] = Player::path ? static_cast<int>(Player::path->path.size()) : 0;
    // With no model the key is still present, holding a default Json value.
    p["position"] = Player::model ? vec(Player::model->position()) : platform::Json();
    return p;
}

platform::Json enemyDriverState(const Enemy& e) {
    platform::Json v = platform::Json::object();
    v["isRun"] = e.isRun;
    v["isFight"] = e.isFight;
    v["rotationY"] = e.rotationY;
    v["maxHealth"] = e.maxHealth;
    v["health"] = e.health;
    v["maxShield"] = e.maxShield;
    v["shield"] = e.shield;
    v["damageMin"] = e.damageMin;
    v["damageMax"] = e.damageMax;
    v["tmpHealth"] = e.tmpHealth;
    v["tmpShield"] = e.tmpShield;
    v["isDie"] = e.isDie;
    v["fIsHit"] = e.fIsHit;
    v["fHitTimer"] = e.fHitTimer;
    v["fIsHitDamage"] = e.fIsHitDamage;
    v["isTaking"] = e.isTaking;
    v["takingTimer"] = e.takingTimer;
    v["isFrozen"] = e.isFrozen;
    v["isUnfrozen"] = e.isUnfrozen;
    v["frozenSteps"] = e.frozenSteps;
    // The position is read from the enemy's own object with no check, so e must still be attached
    // to one when this is called.
    v["position"] = vec(e.object().position());
    return v;
}
