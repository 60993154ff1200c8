// An enemy in a level: its group wakes when the bear touches one of them, they run at the bear
// and stop within reach, a hit of theirs lands and ends on time, damage splits between their
// shield and health, a freeze holds them for two turns, and death.
#include <gtest/gtest.h>

#include <cmath>

#include "level/damage_canvas.h"
#include "level/fight_fixture.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"

using namespace platform;

namespace {

using EnemyTest = FightLevelTest;

float horizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The texts of the newest damage pop-up: health loss, shield loss.
std::pair<std::string, std::string> lastPopup() {
    if (DamageCanvas::objects.empty() || !DamageCanvas::objects.back()) return {"(none)", "(none)"};
    Object& popup = *DamageCanvas::objects.back();
    return {popup.childNamed("Health")->get<TextLabel>()->text,
            popup.childNamed("Shield")->get<TextLabel>()->text};
}

TEST_F(EnemyTest, TheWholeGroupWakesWhenTheBearTouchesOneOfIt) {
    // Far down the path nothing touches the bear; a stone touching an enemy's trigger wakes nobody.
    Object& group = addGroup({EnemyType::Farmer, EnemyType::Ricar, EnemyType::Wolf},
                             {0, fight_fixture::kGround, -30}, 1.5f);
    Object& stone = world.createObject("stone", nullptr, level);
    stone.setPosition(group.child(1)->position());
    stone.add<BoxCollider>();
    steps(5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(enemyOf(group, i).isRun) << i;
    EXPECT_TRUE(Player::fightEnemies.empty());

    // The bear comes within the last one's trigger: all three run and join in the group's order.
    Player::model->setPosition(group.child(2)->position() + Vec3{0, 0, 1});
    steps(1);
    ASSERT_EQ(Player::fightEnemies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(enemyOf(group, i).isRun) << i;
        EXPECT_EQ(Player::fightEnemies[static_cast<std::size_t>(i)].get(), &enemyOf(group, i)) << i;
        EXPECT_TRUE(enemyOf(group, i).animator->getBool("Run")) << i;
    }
    // Staying in touch adds nobody twice.
    steps(3);
    EXPECT_EQ(Player::fightEnemies.size(), 3u);
}

TEST_F(EnemyTest, EnemiesRunAtTheBearAndStopWithinThreeUnits) {
    Object& group = addGroup({EnemyType::Farmer});
    Enemy& e = enemyOf(group, 0);
    steps(1);
    ASSERT_TRUE(e.isRun);
    Vec3 before = e.object().position();
    steps(1);
    EXPECT_NEAR(horizontalDistance(before, e.object().position()), 4.0f * 0.02f, 1e-4f);

    float last = horizontalDistance(Player::model->position(), e.object().position());
    ASSERT_TRUE(stepUntil([&] { return e.isFight; }));
    float reached = horizontalDistance(Player::model->position(), e.object().position());
    EXPECT_LT(reached, 3.0f);
    EXPECT_GT(reached, 3.0f - 0.08f - 1e-4f);  // it stops in the first step within reach
    EXPECT_LT(reached, last);
    EXPECT_FALSE(e.isRun);
    EXPECT_FALSE(e.animator->getBool("Run"));
    EXPECT_EQ(Player::feReadyCount, 1);
    EXPECT_FALSE(Player::isRun);  // the bear stops for the fight

    steps(20);
    EXPECT_FLOAT_EQ(horizontalDistance(Player::model->position(), e.object().position()), reached);
}

TEST_F(EnemyTest, DamageSplitsBetweenShieldAndHealth) {
    struct Case {
        EnemyType type;
        std::vector<int> hits;
        bool onlyHealth;
        int health, shield;
        const char *shownHealth, *shownShield;  // the last hit's pop-up
    };
    const Case cases[] = {
        // A full shield takes half the blow and lets nothing through.
        {EnemyType::Ricar, {6}, false, 8, 1, "", "-3"},
        // A quarter shield lets through three quarters, rounded to even: 4.5 -> 4.
        {EnemyType::Ricar, {6, 6}, false, 4, 0, "-4", "-3"},
        // No shield left: all of it goes to health.
        {EnemyType::Ricar, {6, 6, 6}, false, -2, 0, "-6", ""},
        {EnemyType::Ricar, {6}, true, 2, 4, "-6", ""},
        {EnemyType::Farmer, {5}, false, 3, 0, "-5", ""},
        {EnemyType::WinterMan, {3}, false, 14, 7, "", "-1"},
    };
    for (const Case& c : cases) {
        Object& group = addGroup({c.type}, {0, fight_fixture::kGround, -60}, 0.5f);
        Enemy& e = enemyOf(group, 0);
        for (int power : c.hits) e.damage(power, false, c.onlyHealth);
        EXPECT_EQ(e.health, c.health) << static_cast<int>(c.type) << " x" << c.hits.size();
        EXPECT_EQ(e.shield, c.shield) << static_cast<int>(c.type) << " x" << c.hits.size();
        EXPECT_EQ(lastPopup(), std::make_pair(std::string(c.shownHealth), std::string(c.shownShield)))
            << static_cast<int>(c.type) << " x" << c.hits.size();
        EXPECT_FALSE(e.isDie);
    }
}

TEST_F(EnemyTest, AnEnemyOutOfHealthDiesAtItsNextFixedStep) {
    Object& group = addGroup({EnemyType::Ricar}, {0, fight_fixture::kGround, -60}, 0.5f);
    Enemy& e = enemyOf(group, 0);
    e.damage(8, true, true);
    EXPECT_EQ(e.health, 0);
    EXPECT_FALSE(e.isDie);
    EXPECT_TRUE(e.animator->getBool("Taking"));
    steps(1);
    EXPECT_TRUE(e.isDie);
    EXPECT_TRUE(e.animator->getBool("Fall"));
    EXPECT_FALSE(e.animator->getBool("Taking"));
    EXPECT_EQ(e.canvas->get<CanvasGroup>()->alpha, 0);
}

// When the bear is hurt after an enemy's hit began, and when that hit is over, in seconds.
struct HitTimes {
    float damage = -1, end = -1;
};

HitTimes timeHit(World& world, Enemy& e) {
    HitTimes times;
    int health = Player::health;
    for (int step = 1; step <= 200 && times.end < 0; ++step) {
        world.fixedStep();
        if (times.damage < 0 && Player::health != health) times.damage = 0.02f * static_cast<float>(step);
        if (!e.fIsHit) times.end = 0.02f * static_cast<float>(step);
    }
    return times;
}

TEST_F(EnemyTest, AHitLandsAndEndsOnTimeAndLaterOnTheTurnItThaws) {
    std::vector<Enemy*> enemies = startFight({EnemyType::Farmer, EnemyType::Farmer});
    struct Case {
        bool thawing;
        float damage, end;
    };
    for (Case c : {Case{false, 0.7f, 1.7f}, Case{true, 1.0f, 2.0f}}) {
        Enemy& e = *enemies[c.thawing ? 1 : 0];
        if (c.thawing) {
            e.freeze(world.createObject("ice", nullptr, level));
            e.fightHit();
            e.fightHit();  // two turns frozen
            EXPECT_FALSE(e.fIsHit);
        }
        e.fightHit();
        ASSERT_TRUE(e.fIsHit);
        EXPECT_TRUE(e.animator->getBool("Fight"));
        HitTimes times = timeHit(world, e);
        EXPECT_NEAR(times.damage, c.damage, 0.021f) << c.thawing;
        EXPECT_NEAR(times.end, c.end, 0.021f) << c.thawing;
        EXPECT_FALSE(e.animator->getBool("Fight"));

        // The same enemy's next hit keeps the ordinary timing.
        e.fightHit();
        EXPECT_NEAR(timeHit(world, e).damage, 0.7f, 0.021f) << c.thawing;
    }
}

TEST_F(EnemyTest, AFrozenEnemySkipsTwoTurnsAndThawsOnTheThird) {
    Game::level = 5;
    std::vector<Enemy*> enemies = startFight({EnemyType::Wolf4});
    Enemy& e = *enemies[0];
    int health = Player::health;
    playTurn(ActiveType::Skill2);
    ASSERT_TRUE(e.isFrozen);
    ASSERT_TRUE(e.ice);
    EXPECT_EQ(e.ice->parent(), e.model.get());
    EXPECT_TRUE(e.ice->get<Animation>()->isPlaying("iceShow"));
    EXPECT_FALSE(e.animator->enabled());
    EXPECT_EQ(Player::health, health) << "frozen in the turn it was hit";
    playTurn(ActiveType::Hit);
    EXPECT_EQ(Player::health, health) << "still frozen in the next turn";
    EXPECT_TRUE(e.isFrozen);

    playTurn(ActiveType::Hit);
    EXPECT_FALSE(e.isFrozen);
    EXPECT_TRUE(e.animator->enabled());
    EXPECT_TRUE(e.ice->get<Animation>()->isPlaying("iceHide"));
    EXPECT_LT(Player::health, health) << "the third turn it hits again";
}

TEST_F(EnemyTest, AnEnemyThatDiesFrozenThawsFirst) {
    Game::level = 5;
    std::vector<Enemy*> enemies = startFight({EnemyType::Wolf4, EnemyType::Wolf4});
    Enemy& e = *enemies[0];
    playTurn(ActiveType::Skill2);
    ASSERT_TRUE(e.isFrozen);
    e.health = 1;
    e.shield = 0;
    playTurn(ActiveType::Hit);
    EXPECT_TRUE(e.isDie);
    EXPECT_FALSE(e.isFrozen);
    EXPECT_TRUE(e.animator->enabled());
    EXPECT_TRUE(e.animator->getBool("Fall"));
    EXPECT_TRUE(e.ice->get<Animation>()->isPlaying("iceHide"));
}

}  // namespace
