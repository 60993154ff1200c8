// Fights played through the driver as a player plays them: level 1 won from a fresh save, a
// death, a freeze, a flask, the mana notice, targets changed by touch, a kill in the middle of a
// group, locked skills refused, and the desktop keys. A fixed seed plays a level the same way twice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "level/enemy_stat.h"
#include "support/driver_client.h"
#include "support/level_play.h"

using namespace testing_support;

namespace {

constexpr const char* kHit = "GameCanvas/FightPanel/btnFight1";
constexpr const char* kSkill1 = "GameCanvas/FightPanel/btnSkill1";
constexpr const char* kSkill2 = "GameCanvas/FightPanel/btnSkill2";
constexpr const char* kSkill3 = "GameCanvas/FightPanel/btnSkill3";
constexpr const char* kFlask1 = "GameCanvas/FightPanel/item1";

using IntPrefs = std::vector<std::pair<std::string, int>>;
using TextPrefs = std::vector<std::pair<std::string, std::string>>;

// A game started on a data folder holding the given progress, then played into the selected level.
struct InLevel {
    TempDir data;
    std::unique_ptr<DriverClient> game;
    explicit InLevel(const IntPrefs& ints = {}, const TextPrefs& texts = {},
                     std::vector<std::string> extra = {}) {
        presetPrefs(data.path(), ints, texts);
        std::vector<std::string> args{"--data-dir", data.path().string(), "--ads", "none"};
        args.insert(args.end(), extra.begin(), extra.end());
        game = std::make_unique<DriverClient>(args);
        enterSelectedLevel(*game);
    }
    DriverClient& operator*() { return *game; }
    Json player() { return game->state()["player"]; }
    void click(const char* path) { game->ok({{"cmd", "click"}, {"path", path}}); }
};

// Level 7, where the second group is three strong, for a bear in the best gear.
const IntPrefs kLevelSeven{{"LevelSelected", 7}, {"LevelMax", 7}};
const TextPrefs kBestGear{{"EStuffweapon", "Axe"},        {"EStuffbody", "IronBody"},
                          {"EStuffshield", "IronShield"}, {"EStuffhead", "IronHat"},
                          {"EStufffoot", "IronFoot"},     {"EStuffring", "RingMax2"}};

// What the enemies of a level pay for their kills, counted from the level's scene file: the map's
// groups are tuned, and the payout must follow whatever they hold.
struct Payout {
    int coins = 0, exp = 0, enemies = 0;
};
Payout payoutOf(int level) {
    std::ifstream in(std::string(IRONPAW_TEST_FIXTURES) + "/../../assets/scenes/Map" + std::to_string(level) +
                     ".json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const char* kinds[] = {"Farmer", "Ricar", "Wolf",     "Wolf2",
                           "Wolf3",  "Wolf4", "WinterMan"};  // EnemyType's order
    Payout p;
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const std::string instance = std::string("\"instance\": \"Enemies/") + kinds[k] + "\"";
        for (std::size_t at = text.find(instance); at != std::string::npos;
             at = text.find(instance, at + 1)) {
            const EnemyStat stat = EnemyStat::of(static_cast<EnemyType>(k));
            p.coins += stat.coins;
            p.exp += stat.exp;
            ++p.enemies;
        }
    }
    return p;
}

TEST(FightE2E, LevelOneFromAFreshSaveIsWonWithItsStarsAndPayout) {
    const Payout payout = payoutOf(1);
    ASSERT_GT(payout.enemies, 0);
    InLevel level;
    DriverClient& game = *level;
    Json end = hitUntilTheLevelEnds(game);
    EXPECT_FALSE(end["player"]["isDie"].get<bool>());
    EXPECT_EQ(end["game"]["levelCoins"], payout.coins);  // every enemy of the level, each at its kind's pay
    EXPECT_EQ(end["game"]["levelExp"], payout.exp);
    Json prefs = game.ok({{"cmd", "prefs"}})["value"];
    EXPECT_EQ(prefs["Coins"], payout.coins);
    EXPECT_EQ(prefs["Exp"], payout.exp);
    EXPECT_EQ(prefs["LevelMax"], 2);
    EXPECT_EQ(prefs["LevelSelected"], 2);
    EXPECT_GE(prefs["Level1Stars"].get<int>(), 1);
    EXPECT_EQ(game.get("EndCanvas/Wrap/WinText")["alpha"], 1.0);
}

TEST(FightE2E, ABearThatDiesEndsTheLevelTwoSecondsLaterWithTheLossPayout) {
    InLevel level({{"LevelSelected", 16}, {"LevelMax", 16}});
    DriverClient& game = *level;
    for (int turns = 0; turns < 200 && waitForBearsTurn(game); ++turns) level.click(kHit);
    Json end = game.state();
    ASSERT_TRUE(end["player"]["isDie"].get<bool>()) << "a new bear must not survive the last level";
    EXPECT_GE(end["player"]["endTimer"].get<double>(), 2.0);
    EXPECT_EQ(game.get("Player/player")["components"]["Animator"].is_object(), true);
    EXPECT_EQ(game.get("Player/player")["flags"]["Fall"], true);
    Json prefs = game.ok({{"cmd", "prefs"}})["value"];
    EXPECT_EQ(prefs["LevelSelected"], 16);
    EXPECT_FALSE(prefs.contains("Level16Stars"));
    EXPECT_EQ(prefs.value("Coins", 0), end["game"]["levelCoins"].get<int>());
    EXPECT_EQ(game.get("EndCanvas/Wrap/LoseText")["alpha"], 1.0);
}

TEST(FightE2E, AFrozenEnemySkipsTwoTurnsAndThawsToHitLater) {
    InLevel level({{"Level", 5}, {"ItemsCounthealthFlask", 3}, {"BStuffhealthFlask", 1}},
                  {{"EStuffitem1", "healthFlask"}});
    DriverClient& game = *level;
    const std::string farmer = "Enemies/Group1/Farmer1";
    ASSERT_TRUE(waitForBearsTurn(game));
    level.click(kSkill2);
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_EQ(game.get(farmer)["components"]["Enemy"]["isFrozen"], true);
    EXPECT_EQ(game.get(farmer)["components"]["Enemy"]["frozenSteps"], 1);
    EXPECT_EQ(level.player()["health"], 100) << "the frozen enemy's first turn passes without a hit";
    level.click(kFlask1);
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_EQ(game.get(farmer)["components"]["Enemy"]["frozenSteps"], 0);
    EXPECT_EQ(level.player()["health"], 100) << "and so does its second";
    level.click(kFlask1);
    // The third turn: the drink ends at 2.7 s, the enemy thaws and its blow lands 1.0 s later.
    stepUntil(game, [&] { return level.player()["feIsHit"] == true; });
    Json enemy = game.get(farmer)["components"]["Enemy"];
    EXPECT_EQ(enemy["isFrozen"], false);
    EXPECT_EQ(enemy["isUnfrozen"], true);
    game.step(0.9);
    EXPECT_EQ(level.player()["health"], 100) << "no blow before 1.0 s into the thawing turn";
    game.step(0.25);
    EXPECT_LT(level.player()["health"].get<int>(), 100);
}

TEST(FightE2E, AFlaskIsDrunkFromThePawAndClampsAtTheMaximum) {
    InLevel level({{"ItemsCounthealthFlask", 2}, {"BStuffhealthFlask", 1}}, {{"EStuffitem1", "healthFlask"}});
    DriverClient& game = *level;
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_EQ(game.get(std::string(kFlask1) + "/SlotCount/Text")["text"], "2");
    level.click(kFlask1);
    EXPECT_EQ(game.get(std::string(kFlask1) + "/SlotCount/Text")["text"], "1");
    game.step(0.6);  // the flask has taken the weapon's place in the right paw
    EXPECT_TRUE(
        game.ok({{"cmd", "exists"},
                 {"path", "Player/player/Armature/Body/ShoulderRight/HandRight/WristRight/weapon"}})["value"]
            .get<bool>());
    game.step(0.8);
    EXPECT_EQ(level.player()["health"], 100) << "a full bear's drink stops at its maximum";
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_LT(level.player()["health"].get<int>(), 100);
    level.click(kFlask1);
    game.step(1.4);
    EXPECT_EQ(level.player()["health"], 100);
    Json state = game.state();
    EXPECT_EQ(state["game"]["stuffs"]["item1"], "empty");
    EXPECT_EQ(game.get(std::string(kFlask1) + "/Image")["sprite"], "BearStuffs/defIcons/item");
    EXPECT_EQ(game.get(std::string(kFlask1) + "/SlotCount")["alpha"], 0.0);
}

TEST(FightE2E, BelowTenManaASkillShowsTheNoticeAndDoesNothing) {
    InLevel level({{"Level", 8}});
    DriverClient& game = *level;
    ASSERT_TRUE(waitForBearsTurn(game));
    level.click(kSkill1);  // 25 → 15 mana; the farmer keeps 4 of its 8
    ASSERT_TRUE(waitForBearsTurn(game));
    level.click(kSkill2);  // 15 → 5; the farmer dies
    ASSERT_TRUE(waitForBearsTurn(game));
    Json before = level.player();
    ASSERT_EQ(before["mana"], 5);
    level.click(kSkill3);
    Json after = level.player();
    EXPECT_EQ(after["mana"], 5);
    EXPECT_EQ(after["fIsActive"], false);
    EXPECT_EQ(after["skillsSteps"], before["skillsSteps"]);
    EXPECT_EQ(game.get("GameCanvas/FightPanel/info/Text")["text"], "not enough mana");
    EXPECT_EQ(game.get("GameCanvas/FightPanel/info")["playing"], "gameInfo");
}

TEST(FightE2E, ATouchOnAnEnemyOfTheFightMakesItTheTargetAndNoOtherTouchDoes) {
    InLevel level({{"LevelSelected", 2}, {"LevelMax", 2}});  // a farmer, two farmers, a farmer
    DriverClient& game = *level;
    auto tap = [&](const std::string& enemy) {
        game.ok({{"cmd", "tap"}, {"path", enemy + "/model/Armature/Bone"}});
        return level.player()["feSelected"].get<int>();
    };
    while (waitForBearsTurn(game) && level.player()["fightEnemies"].size() != 2) level.click(kHit);
    ASSERT_EQ(level.player()["fightEnemies"].size(), 2u);
    EXPECT_EQ(tap("Enemies/Group2/Farmer2"), 1);
    EXPECT_EQ(tap("Enemies/Group2/Farmer1"), 0);
    EXPECT_EQ(tap("Enemies/Group2/Farmer2"), 1);
    EXPECT_EQ(tap("Enemies/Group2/Farmer2"), 1) << "the selected enemy stays selected";
    game.step(0.05);  // the mark moves in the bear's next fixed step
    Json mark = game.get("GameEnemyMark")["position"];
    Json bone = game.get("Enemies/Group2/Farmer2/model/Armature/Bone")["position"];
    EXPECT_NEAR(mark[0].get<double>(), bone[0].get<double>(), 1e-3);
    EXPECT_NEAR(mark[2].get<double>(), bone[2].get<double>(), 1e-3);
    // The farmer further along the path is in no fight yet.
    EXPECT_EQ(tap("Enemies/Group3/Farmer1"), 1);
    while (level.player()["fightEnemies"].size() == 2 && waitForBearsTurn(game)) level.click(kHit);
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_EQ(level.player()["feSelected"], 0);
    // The killed farmer lies in view but is in the fight no more.
    EXPECT_EQ(tap("Enemies/Group2/Farmer2"), 0);
    EXPECT_EQ(level.player()["fightEnemies"], Json::array({"Enemies/Group2/Farmer1"}));
}

TEST(FightE2E, KillingTheSelectedEnemyInTheMiddleSelectsTheNextOne) {
    InLevel level(kLevelSeven, kBestGear);
    DriverClient& game = *level;
    while (waitForBearsTurn(game) && level.player()["fightEnemies"].size() != 3) level.click(kHit);
    Json fight = level.player()["fightEnemies"];
    ASSERT_EQ(fight.size(), 3u);
    // The middle one by the target key: where the three stand, one may hide another from a touch.
    game.ok({{"cmd", "key"}, {"key", "tab"}});
    ASSERT_EQ(level.player()["feSelected"], 1);
    while (level.player()["fightEnemies"].size() == 3 && waitForBearsTurn(game)) level.click(kHit);
    Json after = level.player();
    ASSERT_EQ(after["fightEnemies"].size(), 2u);
    EXPECT_EQ(after["fightEnemies"][0], fight[0]);
    EXPECT_EQ(after["fightEnemies"][1], fight[2]);
    EXPECT_EQ(after["feSelected"], 1);
}

TEST(FightE2E, ASkillTheBearsLevelHasNotOpenedIsRefused) {
    InLevel level;
    DriverClient& game = *level;
    ASSERT_TRUE(waitForBearsTurn(game));
    for (const char* locked : {kSkill2, kSkill3}) {
        level.click(locked);
        Json p = level.player();
        EXPECT_EQ(p["fIsActive"], false) << locked;
        EXPECT_EQ(p["mana"], 25) << locked;
        EXPECT_EQ(p["skillsSteps"], Json::array({0, 0, 0})) << locked;
    }
    EXPECT_EQ(game.get(std::string(kSkill2) + "/Time")["fill"], 1.0);
    EXPECT_EQ(game.get(std::string(kSkill3) + "/Time")["fill"], 1.0);
}

TEST(FightE2E, DesktopKeysPressTheFightButtons) {
    InLevel level({{"Level", 8}});
    DriverClient& game = *level;
    ASSERT_TRUE(waitForBearsTurn(game));
    EXPECT_EQ(game.get(std::string(kHit) + "/KeyHint")["active"], false)
        << "no hints before a keyboard is seen";
    game.ok({{"cmd", "key"}, {"key", "1"}});
    Json p = level.player();
    EXPECT_EQ(p["fIsActive"], true);
    EXPECT_EQ(p["fActiveType"], 3);
    EXPECT_EQ(game.get(std::string(kHit) + "/KeyHint")["active"], true);
    EXPECT_EQ(game.get(std::string(kHit) + "/KeyHint/Text")["text"], "SPACE");
    ASSERT_TRUE(waitForBearsTurn(game));
    game.ok({{"cmd", "key"}, {"key", "space"}});
    EXPECT_EQ(level.player()["fActiveType"], 0);
}

// The determinism check: the same seed and the same presses play a level to the same end.
TEST(FightE2E, AFixedSeedPlaysALevelTheSameWayEveryTime) {
    auto outcome = [] {
        InLevel level({}, {}, {"--seed", "7"});
        Json end = hitUntilTheLevelEnds(*level);
        Json frames = level.game->ok({{"cmd", "step"}, {"frames", 0}});
        return Json{{"time", end["game"]["levelTime"]},
                    {"health", end["player"]["health"]},
                    {"position", end["player"]["position"]},
                    {"frames", frames["frames"]},
                    {"coins", end["game"]["levelCoins"]}}
            .dump();
    };
    std::string first = outcome();
    EXPECT_EQ(std::hash<std::string>{}(outcome()), std::hash<std::string>{}(first)) << first;
}

}  // namespace
