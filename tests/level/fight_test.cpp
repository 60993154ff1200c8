// The fight's turns: it begins once the whole group has arrived, every enemy answers each of the
// bear's actions once in joining order, a killed target pays and leaves with the selection moving
// on, and the bear runs again when no enemy is left. Also: the level's objects going away in the
// middle of a fight.
#include <gtest/gtest.h>

#include "level/damage_canvas.h"
#include "level/fight_fixture.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"

using namespace platform;

namespace {

using FightTest = FightLevelTest;

bool panelShown() {
    return platform::find("GameCanvas/FightPanel")->get<Animation>()->isPlaying("FightPanelShow");
}

TEST_F(FightTest, TheFightBeginsInTheBearsFirstStepAfterTheLastEnemyArrived) {
    Object& group = addGroup({EnemyType::Farmer, EnemyType::Farmer, EnemyType::Farmer});
    Player::feSelected = 2;
    ASSERT_TRUE(stepUntil([] { return Player::feReadyCount == 1; }));
    EXPECT_FALSE(Player::isFight);
    ASSERT_TRUE(stepUntil([] { return Player::feReadyCount == 3; }));
    EXPECT_FALSE(Player::isFight);  // the last one arrived after the bear's step
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(enemyOf(group, i).isFight) << i;
    steps(1);
    EXPECT_TRUE(Player::isFight);
    EXPECT_EQ(Player::feSelected, 0);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(bearsTurn());
}

TEST_F(FightTest, EveryEnemyAnswersEachActionOnceInJoiningOrder) {
    std::vector<Enemy*> enemies = startFight({EnemyType::Wolf4, EnemyType::Wolf4, EnemyType::Wolf4});
    for (ActiveType type : {ActiveType::Hit, ActiveType::Skill1, ActiveType::Drink}) {
        std::vector<int> hitters;
        int hits = 0;
        int health = Player::health;
        ASSERT_TRUE(Player::fightActive(type, BearStuff::getStuff(BearStuff::getList("item"), "manaFlask")));
        for (int step = 0; step < 1000 && !bearsTurn(); ++step) {
            world.fixedStep();
            for (int k = 0; k < 3; ++k)
                if (enemies[static_cast<std::size_t>(k)]->fIsHit && (hitters.empty() || hitters.back() != k))
                    hitters.push_back(k);
            if (Player::health != health) ++hits, health = Player::health;
        }
        EXPECT_EQ(hitters, (std::vector<int>{0, 1, 2})) << static_cast<int>(type);
        EXPECT_EQ(hits, 3) << static_cast<int>(type);
        EXPECT_TRUE(panelShown());
    }
}

TEST_F(FightTest, KillingTheTargetMovesTheSelectionOn) {
    struct Case {
        int selected;  // the target killed, by its place in the fight
        int next;      // the enemy selected afterwards, by its place before the kill
        int left;      // the selection's place after the kill
    };
    // The middle one hands over to the next; the last one to the new last.
    for (Case c : {Case{1, 2, 1}, Case{2, 1, 1}, Case{0, 1, 0}}) {
        std::vector<Enemy*> enemies = startFight({EnemyType::Farmer, EnemyType::Ricar, EnemyType::Wolf});
        Enemy* killed = enemies[static_cast<std::size_t>(c.selected)];
        Player::feSelected = c.selected;
        killed->health = 1;
        killed->shield = 0;
        int coins = Game::levelCoins, exp = Game::levelExp;
        playTurn(ActiveType::Hit);
        EXPECT_TRUE(killed->isDie);
        ASSERT_EQ(Player::fightEnemies.size(), 2u) << c.selected;
        for (const auto& e : Player::fightEnemies) EXPECT_NE(e.get(), killed);
        EXPECT_EQ(Player::feSelected, c.left) << c.selected;
        EXPECT_EQ(Player::selectedEnemy(), enemies[static_cast<std::size_t>(c.next)]) << c.selected;
        EnemyStat row = EnemyStat::of(killed->type);
        EXPECT_EQ(Game::levelCoins - coins, row.coins) << c.selected;
        EXPECT_EQ(Game::levelExp - exp, row.exp) << c.selected;
        EXPECT_TRUE(bearsTurn());

        // Clear the field for the next case.
        world.destroy(enemies[0]->object().parent());
        world.frame(0);
        Player::reset();
        Player::run();
    }
}

TEST_F(FightTest, KillingTheOnlyEnemyPaysEndsTheFightAndTheBearRunsOn) {
    std::vector<Enemy*> enemies = startFight({EnemyType::Ricar});
    Enemy& e = *enemies[0];
    steps(1);
    Vec3 bone = e.mainBone->position();
    EXPECT_FLOAT_EQ(Player::feMark->position().x, bone.x);  // the mark stands under the target
    EXPECT_FLOAT_EQ(Player::feMark->position().z, bone.z);

    Game::levelCoins = 5;
    Game::levelExp = 1;
    e.health = 1;
    e.shield = 0;
    int health = Player::health;
    playTurn(ActiveType::Hit);
    EXPECT_EQ(Game::levelCoins, 5 + 15);
    EXPECT_EQ(Game::levelExp, 1 + 8);
    EXPECT_TRUE(Player::fightEnemies.empty());
    EXPECT_FALSE(Player::isFight);
    EXPECT_TRUE(Player::isRun);
    EXPECT_FALSE(Player::feIsHit);
    EXPECT_EQ(Player::feReadyCount, 0);
    EXPECT_EQ(Player::feMark->position().z, -1000);
    EXPECT_EQ(Player::health, health);  // nobody was left to answer
    ASSERT_FALSE(DamageCanvas::objects.empty());
    Object& reward = *DamageCanvas::objects.back();
    EXPECT_EQ(reward.childNamed("Coins")->get<TextLabel>()->text, "+15");
    EXPECT_EQ(reward.childNamed("XP")->get<TextLabel>()->text, "+8");

    // The next group is a fight of its own.
    steps(30);
    EXPECT_FALSE(Player::isFight);
    startFight({EnemyType::Farmer});
    EXPECT_EQ(Player::fightEnemies.size(), 1u);
}

TEST_F(FightTest, ATargetChangedWhileTheKillingBlowPlaysOutStillPaysAndTheFightGoesOn) {
    std::vector<Enemy*> enemies = startFight({EnemyType::Farmer, EnemyType::Farmer});
    Enemy& killed = *enemies[0];
    killed.health = 1;
    ASSERT_TRUE(Player::fightActive(ActiveType::Hit, BearStuff::defStuff));
    ASSERT_TRUE(stepUntil([&] { return killed.isDie; }));
    ASSERT_TRUE(Player::fIsActive);
    // Tab, between the blow and the end of the bear's action.
    input->queueKey(Key::Tab, true);
    world.frame(0);
    input->queueKey(Key::Tab, false);
    world.frame(0);

    EXPECT_TRUE(finishTurn()) << "the fight is stuck";
    EXPECT_EQ(Game::levelCoins, EnemyStat::of(EnemyType::Farmer).coins);
    ASSERT_EQ(Player::fightEnemies.size(), 1u);
    EXPECT_EQ(Player::fightEnemies[0].get(), enemies[1]);
}

TEST_F(FightTest, TheFightGoesOnWhenEnemiesVanishMidTurn) {
    std::vector<Enemy*> enemies = startFight({EnemyType::Wolf4, EnemyType::Wolf4, EnemyType::Wolf4});
    // One vanishes during the bear's action, one while it is answering.
    ASSERT_TRUE(Player::fightActive(ActiveType::Hit, BearStuff::defStuff));
    steps(10);
    world.destroy(&enemies[0]->object());
    world.frame(0);
    ASSERT_TRUE(stepUntil([&] { return enemies[1]->fIsHit; }));
    world.destroy(&enemies[1]->object());
    world.frame(0);
    EXPECT_TRUE(finishTurn());
    EXPECT_TRUE(bearsTurn());

    // A whole turn more, and the selection cycled over the gaps.
    input->queueKey(Key::Tab, true);
    world.frame(0);
    input->queueKey(Key::Tab, false);
    world.frame(0);
    EXPECT_EQ(Player::feSelected, 2);
    playTurn(ActiveType::Skill3);
    EXPECT_TRUE(bearsTurn());
}

// What goes away in the middle of a fight: the enemies' group, the bear, or both.
struct Vanishing {
    const char* what;
    bool enemies, bear;
};

class LevelGoneTest : public FightLevelTest, public ::testing::WithParamInterface<Vanishing> {};

TEST_P(LevelGoneTest, ObjectsGoneMidFightReadAsEmptyAndNothingBreaks) {
    const Vanishing& c = GetParam();
    std::vector<Enemy*> enemies = startFight({EnemyType::Farmer, EnemyType::Ricar});
    ASSERT_TRUE(Player::fightActive(ActiveType::Skill2, BearStuff::defStuff));
    steps(40);  // the ice is on the target
    if (c.enemies) world.destroy(enemies[0]->object().parent());
    if (c.bear) world.destroy(Player::model.get());
    world.frame(0);
    EXPECT_EQ(!Player::model, c.bear);
    EXPECT_EQ(Player::selectedEnemy() == nullptr, c.enemies);

    for (int i = 0; i < 200; ++i) world.frame(0.02f);
    click("GameCanvas/FightPanel/btnFight1");
    click("GameCanvas/FightPanel/btnSkill1");
    tap({0, fight_fixture::kGround, -3});
    input->queueKey(Key::Tab, true);
    for (int i = 0; i < 200; ++i) world.frame(0.02f);
    if (!c.bear) {
        EXPECT_TRUE(bearsTurn()) << "the bear's turn comes back with nobody left to answer";
    }
    DamageCanvas::show({0, 0, 0}, 1, 1);
    DamageCanvas::showReward(1, 1);
    steps(1);
}

INSTANTIATE_TEST_SUITE_P(Fight, LevelGoneTest,
                         ::testing::Values(Vanishing{"enemies", true, false}, Vanishing{"bear", false, true},
                                           Vanishing{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
