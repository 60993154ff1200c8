// The bear's actions in its turn: the hit's damage range, the skills' cool-downs, what a drink
// gives, the calls that are refused and change nothing, and stages run on time even when one
// fixed step covers several of them.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "level/damage_canvas.h"
#include "level/fight_fixture.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/render/renderer.h"
#include "progress/game.h"
#include "progress/store_keys.h"

using namespace platform;

namespace {

using PlayerActionsTest = FightLevelTest;
using ActiveType = Player::ActiveType;

// Looks the flask up by name in the "item" list and hands back a copy.
BearStuff flask(const char* name) {
    return BearStuff::getStuff(BearStuff::getList("item"), name);
}

// A target that neither dies nor hurts the bear, for tests of the bear's own side.
Enemy& sparringTarget(std::vector<Enemy*> enemies) {
    // The list must not be empty; only its first enemy becomes the target.
    Enemy& e = *enemies[0];
    // Far more health than the longest test takes: 40 hits of at most 5 cost 200.
    e.health = e.maxHealth = 100000;
    // With no damage in the answer, changes in the bear's vitals come from its own actions alone.
    e.damageMin = e.damageMax = 0;
    return e;
}

// Everything a refused call must leave as it was.
struct ActionState {
    std::array<int, 3> skillsSteps;
    int health, shield, mana;
    bool active, enemiesAnswer;
    ActiveType type;
    float timer;
    int stage;
    std::string stuff;
    std::string panelClip;
    // In the order of the names in now(): Fight, FightSkill, FightSkillLightning, Drink.
    std::array<bool, 4> flags;

    // Takes the snapshot from the static state of Player and from the fight panel's running clip,
    // so the panel must exist in the scene.
    static ActionState now() {
        auto* panel = platform::find("GameCanvas/FightPanel")->get<Animation>();
        std::array<bool, 4> flags{};
        int i = 0;
        for (const char* f : {"Fight", "FightSkill", "FightSkillLightning", "Drink"})
            flags[static_cast<std::size_t>(i++)] = Player::animator->getBool(f);
        // The values are matched to the fields by position, so a new field needs its value at the
        // same place here.
        return {Player::skillsSteps,
                Player::health,
                Player::shield,
                Player::mana,
                Player::fIsActive,
                Player::feIsHit,
                Player::fActiveType,
                Player::fActiveTimer,
                Player::fActiveStage,
                Player::fActiveStuff.name,
                std::string(panel->playingName()),
                flags};
    }
    // Compares every field, the timer exactly: a refused call must not touch it at all, so no
    // tolerance is needed.
    bool operator==(const ActionState&) const = default;
};

// Tries all six actions in the current state and checks each against its own snapshot. It leaves
// the cool-downs at 3, 2, 1.
void expectRefused(const char* situation) {
    for (ActiveType type : {ActiveType::Hit, ActiveType::Drink, ActiveType::Bomb, ActiveType::Skill1,
                            ActiveType::Skill2, ActiveType::Skill3}) {
        // Distinct values above zero make a wrong change visible: a cool-down step taken by a
        // refused call would leave 2, 1, 0.
        Player::skillsSteps = {3, 2, 1};
        ActionState before = ActionState::now();
        // A real flask goes with every type, so a drink is not turned down merely for lack of one.
        EXPECT_FALSE(Player::fightActive(type, flask("healthFlask")))
            << situation << " " << static_cast<int>(type);
        EXPECT_TRUE(ActionState::now() == before) << situation << " " << static_cast<int>(type);
    }
}

TEST_F(PlayerActionsTest, CallsOutsideTheBearsFreeTurnAreRefusedAndChangeNothing) {
    addGroup({EnemyType::Wolf4, EnemyType::Wolf4});
    // Long enough for the group to be listed as the bear's opponents, but the fight itself has not
    // begun.
    steps(3);
    ASSERT_FALSE(Player::fightEnemies.empty());
    expectRefused("before the fight");

    ASSERT_TRUE(stepUntil([] { return Player::isFight; }));
    ActionState before = ActionState::now();
    // The bear is free to act here, as the accepted hit just below shows, so the refusal concerns
    // the bomb itself.
    EXPECT_FALSE(Player::fightActive(ActiveType::Bomb, BearStuff::defStuff)) << "the bomb in the bear's turn";
    EXPECT_TRUE(ActionState::now() == before);

    ASSERT_TRUE(Player::fightActive(ActiveType::Hit, BearStuff::defStuff));
    steps(10);
    expectRefused("while the hit runs");
    // Counted after the refused calls and before the blow lands, so the difference is the number
    // of blows.
    const std::size_t popups = DamageCanvas::objects.size();
    ASSERT_TRUE(stepUntil([] { return Player::feIsHit; }));
    EXPECT_EQ(DamageCanvas::objects.size(), popups + 1) << "one blow landed, not two";
    expectRefused("while the enemies answer");

    // The turn is played out first, so that death is the only thing left to refuse the calls.
    ASSERT_TRUE(finishTurn());
    Player::die();
    expectRefused("once the bear is dead");
}

TEST_F(PlayerActionsTest, AHitsDamageIsDrawnFromMinInclusiveToMaxExclusive) {
    Enemy& e = sparringTarget(startFight({EnemyType::Farmer}));
    struct Case {
        int min, max;
        std::set<int> seen;
    };
    // The upper bound is left out: 3 to 4 can only give 3, and 3 to 6 gives 3, 4 or 5.
    for (const Case& c : {Case{3, 4, {3}}, Case{3, 6, {3, 4, 5}}}) {
        Game::damageMin = c.min;
        Game::damageMax = c.max;
        std::set<int> seen;
        // If the three values are equally likely, the chance that 40 draws miss one of them is
        // below one in a million.
        for (int turn = 0; turn < 40; ++turn) {
            int health = e.health;
            playTurn(ActiveType::Hit);
            // The target's loss of health over the turn is the damage drawn; the set keeps each
            // value once.
            seen.insert(health - e.health);
        }
        EXPECT_EQ(seen, c.seen) << c.min << ".." << c.max;
    }
}

TEST_F(PlayerActionsTest, ASkillCoolsDownOneStepPerActionOfTheBear) {
    sparringTarget(startFight({EnemyType::Farmer}));
    store.setInt(progress_keys::skillLevel(1), 50);  // a cool-down of 2 at this level
    // Pins the cool-down that the counts below rely on, so a changed skill table fails here first.
    ASSERT_EQ(Game::getSkillSteps(1, 50), 2);
    const int mana = Player::mana;
    playTurn(ActiveType::Skill1);
    EXPECT_EQ(Player::mana, mana - 10);
    // Read at the start of each later turn of the bear's.
    for (int expected : {2, 1}) {
        EXPECT_EQ(Player::skillsSteps[0], expected);
        playTurn(ActiveType::Hit);
    }
    EXPECT_EQ(Player::skillsSteps[0], 0) << "ready in the third turn after";
    // A skill that was not used stays at 0 and does not count below it.
    EXPECT_EQ(Player::skillsSteps[1], 0);
    playTurn(ActiveType::Skill1);
    EXPECT_EQ(Player::skillsSteps[0], 2);
}

TEST_F(PlayerActionsTest, ADrinkAddsTheFlasksValuesUpToTheMaxima) {
    sparringTarget(startFight({EnemyType::Farmer}));
    struct Case {
        const char* flask;
        int health, maxHealth, shield, maxShield, mana, maxMana;
        int drunkHealth, drunkShield, drunkMana;
    };
    // Each row gives value and maximum for health, shield and mana, then the three results. The
    // health flask adds 50: 30 becomes 80, while 80 stops at the maximum of 100.
    const Case cases[] = {
        {"healthFlask", 30, 100, 5, 10, 5, 25, 80, 5, 5},   {"healthFlask", 80, 100, 0, 0, 0, 25, 100, 0, 0},
        {"shieldFlask", 50, 100, 0, 0, 5, 25, 50, 0, 5},  // no shield to fill
        {"shieldFlask", 50, 100, 10, 30, 5, 25, 50, 30, 5}, {"bigManaFlask", 50, 100, 0, 0, 5, 25, 50, 0, 25},
    };
    for (const Case& c : cases) {
        // Every value and maximum is set anew, so no case depends on what the drink before it
        // left.
        Player::health = c.health, Player::maxHealth = c.maxHealth;
        Player::shield = c.shield, Player::maxShield = c.maxShield;
        Player::mana = c.mana, Player::maxMana = c.maxMana;
        // Plays the enemy's answer too, which costs nothing against this target, so the figures
        // read afterwards are the drink's own.
        playTurn(ActiveType::Drink, flask(c.flask));
        EXPECT_EQ(Player::health, c.drunkHealth) << c.flask << " " << c.health;
        EXPECT_EQ(Player::shield, c.drunkShield) << c.flask << " " << c.shield;
        EXPECT_EQ(Player::mana, c.drunkMana) << c.flask << " " << c.mana;
        EXPECT_FALSE(Player::animator->getBool("Drink"));
    }
}

TEST_F(PlayerActionsTest, ALongFixedStepRunsEveryStageItCovers) {
    Enemy& e = sparringTarget(startFight({EnemyType::Farmer}));
    // One step now spans the whole action, so the stages must run one after another within it
    // rather than one per step.
    world.time().fixedDeltaTime = 3.0f;  // longer than any action
    Player::health = 40;
    ASSERT_TRUE(Player::fightActive(ActiveType::Drink, flask("healthFlask")));
    steps(1);
    // The flask's 50 on top of 40: the effect came exactly once.
    EXPECT_EQ(Player::health, 90);
    EXPECT_EQ(Player::fActiveStage, 0);
    EXPECT_FALSE(Player::fIsActive);
    EXPECT_TRUE(Player::feIsHit) << "the turn passed to the enemies in the same step";
    // The enemies' half has to end before the bear's next action is accepted.
    ASSERT_TRUE(finishTurn());

    int health = e.health;
    ASSERT_TRUE(Player::fightActive(ActiveType::Skill1, BearStuff::defStuff));
    steps(1);
    EXPECT_LT(e.health, health);
    // The tint and the flag below belong to the blow and must be undone by a later stage, so
    // stopping short within the long step would leave them set.
    EXPECT_EQ(e.modelMaterial->materialInstance().color, (Color{1, 1, 1, 1}))
        << "the skill's tint is gone again";
    EXPECT_FALSE(e.animator->getBool("TakingSkill"));
    EXPECT_TRUE(Player::feIsHit);
}

TEST_F(PlayerActionsTest, AKillingBlowInALongFixedStepPaysAndEndsTheFight) {
    // An ordinary enemy with its own damage, not the sparring target, so an answer after its death
    // would cost the bear health.
    Enemy& e = *startFight({EnemyType::Farmer})[0];
    world.time().fixedDeltaTime = 3.0f;
    e.health = 1;
    ASSERT_TRUE(Player::fightActive(ActiveType::Hit, BearStuff::defStuff));
    int health = Player::health;
    steps(3);
    EXPECT_TRUE(e.isDie);
    EXPECT_EQ(Player::health, health) << "a dead enemy does not hit";
    EXPECT_TRUE(Player::fightEnemies.empty());
    // The coins of exactly one farmer, so the kill is paid once even though further long steps
    // follow it.
    EXPECT_EQ(Game::levelCoins, EnemyStat::of(EnemyType::Farmer).coins);
    EXPECT_FALSE(Player::isFight);
    EXPECT_TRUE(Player::isRun);
}

}  // namespace
