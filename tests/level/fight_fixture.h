// A level built in code for the fight tests: the bear on a straight path, its camera, the level
// screen's fight panel and vitals, the pop-up canvas, the ice and lightning templates, and enemy
// groups added by the test. Everything Player::start, FightPanel and Enemy bind is there, so the
// real components run against it; the world is stepped by hand.
//
// Layout: the bear starts at the origin facing -z; the path goes on to (0, y, -40) and (0, y, -80).
// A group added near the bear (z about -5) wakes on the first fixed step, because its enemies'
// trigger spheres already touch the bear; a group far down the path stays asleep.
//
// Class-level state of the game (Player, Game, DamageCanvas) is put back to a level's start in
// SetUp. A derived fixture may write the settings store in its constructor: the store is read
// when the level is built.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/enemy.h"
#include "level/player.h"
#include "platform/audio/audio_system.h"
#include "platform/content/resources.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/store/memory_store.h"

class FightPanel;

namespace fight_fixture {

inline constexpr float kGround = 2.76f;  // the height the bear stands at

// One enemy with every part Enemy binds, free-standing (not in a world): "model" (Animator) with
// "mesh" (SkinnedMesh) and "Armature/Bone", "Canvas" (CanvasGroup) with "Health" and "Shield"
// images, "Sounds/death|run|trigger|take", a trigger sphere and a solid box on layer 0. It stands
// at `at` and its model faces the point `facing`, both in its parent's frame.
std::unique_ptr<platform::Object> makeEnemy(const std::string& name, EnemyType type, platform::Vec3 at,
                                            platform::Vec3 facing = {}, float triggerRadius = 5.0f);

// A group object holding enemies of the given kinds, side by side two units apart and each one a
// unit further away than the one before, all facing the origin. Free-standing.
std::unique_ptr<platform::Object> makeGroup(const std::string& name, const std::vector<EnemyType>& types,
                                            platform::Vec3 at, float triggerRadius = 5.0f);

}  // namespace fight_fixture

class FightLevelTest : public ::testing::Test {
protected:
    using Vec3 = platform::Vec3;
    using ActiveType = Player::ActiveType;

    FightLevelTest();
    ~FightLevelTest() override;
    void SetUp() override;
    void TearDown() override;

    // Puts a group into the level (after the bear, so the bear's fixed step runs first).
    platform::Object& addGroup(const std::vector<EnemyType>& types, Vec3 at = {0, fight_fixture::kGround, -5},
                               float triggerRadius = 5.0f);
    static Enemy& enemyOf(platform::Object& group, int i);

    // Fixed steps, and steps until `done` holds (false when it did not within `limit` steps).
    void steps(int n);
    bool stepUntil(const std::function<bool()>& done, int limit = 3000);
    // Adds a group of these kinds and steps until the fight has begun; the group's enemies, in
    // joining order.
    std::vector<Enemy*> startFight(const std::vector<EnemyType>& types);
    // Steps until it is the bear's turn again: its action played out and every enemy answered
    // (or the fight or the bear is over).
    bool finishTurn();
    // One whole turn: the action, then the enemies' answer.
    void playTurn(ActiveType type, const BearStuff& stuff = BearStuff::defStuff);
    static bool bearsTurn() { return Player::isFight && !Player::fIsActive && !Player::feIsHit; }

    // A touch held for one frame where the level camera sees `point`.
    void tap(Vec3 point);
    // Puts the camera behind the bear, looking past it down the path at the enemies.
    void lookPastTheBear();

    // Clicks the button at `path` (its handlers run as a player's click runs them).
    void click(const std::string& path);
    FightPanel& panel() const;
    std::string text(const std::string& path) const;
    float fill(const std::string& path) const;
    // One-shots started so far (the button sound among them).
    std::size_t oneShots() const { return audio->oneShotCount(); }

    // Set in a derived fixture's constructor: the world animates (its AnimationSystem is there
    // before the level's objects, which join it as they are made).
    bool animated = false;
    platform::MemoryStore store;
    platform::Resources resources;
    platform::World world;
    platform::PhysicsSystem* physics = nullptr;
    platform::Input* input = nullptr;
    platform::AudioSystem* audio = nullptr;
    platform::Scene* level = nullptr;
    platform::Object* bear = nullptr;  // "Player/player", the model with the body collider

private:
    void buildLevel();
    int groups_ = 0;
};
