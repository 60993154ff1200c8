// Choosing the bear's target by touch (a ray from the level camera) and by Tab: only an enemy of
// this fight can be chosen, only in the bear's half of the turn, and the bear's own body does not
// stand in the way.
#include <gtest/gtest.h>

#include "level/fight_fixture.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

using namespace platform;

namespace {

class PlayerTargetTest : public FightLevelTest {
protected:
    void SetUp() override {
        FightLevelTest::SetUp();
        // Another group further down the path, in view but asleep.
        other = &addGroup({EnemyType::Farmer, EnemyType::Farmer, EnemyType::Farmer},
                          {8, fight_fixture::kGround, -30}, 0.5f);
        enemies = startFight({EnemyType::Wolf4, EnemyType::Wolf4, EnemyType::Wolf4});
        lookPastTheBear();
    }
    void touch(const Enemy& e) { tap(e.object().position()); }
    void pressTab() {
        input->queueKey(Key::Tab, true);
        world.frame(0);
        input->queueKey(Key::Tab, false);
        world.frame(0);
    }

    Object* other = nullptr;
    std::vector<Enemy*> enemies;
};

TEST_F(PlayerTargetTest, ATouchOnAnEnemyOfTheFightSelectsIt) {
    for (int k : {2, 1, 0}) {
        const std::size_t sounds = oneShots();
        touch(*enemies[static_cast<std::size_t>(k)]);
        EXPECT_EQ(Player::feSelected, k);
        EXPECT_EQ(oneShots(), sounds + 1) << "one button sound per change";
    }
    // The selected one again: no change, no sound.
    const std::size_t sounds = oneShots();
    touch(*enemies[0]);
    EXPECT_EQ(Player::feSelected, 0);
    EXPECT_EQ(oneShots(), sounds);
}

TEST_F(PlayerTargetTest, TheBearsOwnBodyDoesNotBlockTheRay) {
    // The middle enemy stands straight behind the bear as the camera sees it.
    Vec3 target = enemies[1]->object().position();
    Vec3 screen = Player::cameraObj->worldToScreenPoint(target);
    Ray ray = Player::cameraObj->screenPointToRay({screen.x, screen.y});
    auto all = physics->raycast(ray, 100, kAllLayers, false);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->object, bear) << "the fixture should put the bear in the way";
    touch(*enemies[1]);
    EXPECT_EQ(Player::feSelected, 1);
}

TEST_F(PlayerTargetTest, NoTargetChangesInTheEnemiesHalf) {
    ASSERT_TRUE(Player::fightActive(ActiveType::Hit, BearStuff::defStuff));
    ASSERT_TRUE(stepUntil([] { return Player::feIsHit; }));
    touch(*enemies[2]);
    EXPECT_EQ(Player::feSelected, 0);
    pressTab();
    EXPECT_EQ(Player::feSelected, 0);
}

TEST_F(PlayerTargetTest, AnEnemyOutsideTheFightCannotBeSelected) {
    // One of the other group, by its place in its own group.
    for (int k : {1, 2}) {
        touch(*other->child(static_cast<std::size_t>(k))->get<Enemy>());
        EXPECT_EQ(Player::feSelected, 0) << "other group, enemy " << k;
    }

    // One of this fight, killed and gone from the list.
    Enemy& killed = *enemies[1];
    touch(killed);
    killed.health = 1;
    killed.shield = 0;
    playTurn(ActiveType::Hit);
    ASSERT_EQ(Player::fightEnemies.size(), 2u);
    touch(*enemies[0]);
    ASSERT_EQ(Player::feSelected, 0);
    const std::size_t sounds = oneShots();
    touch(killed);
    EXPECT_EQ(Player::feSelected, 0);
    EXPECT_EQ(oneShots(), sounds);
}

TEST_F(PlayerTargetTest, TabCyclesThroughTheFight) {
    for (int expected : {1, 2, 0, 1}) {
        pressTab();
        EXPECT_EQ(Player::feSelected, expected);
    }
}

}  // namespace
