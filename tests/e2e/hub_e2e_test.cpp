// The hub played through the driver as a player plays it: buying with exactly enough coins,
// wearing and taking off, flasks into their slots, too few coins, a skill upgrade, the skills'
// level notices, the keys, the Russian statistics, and a second entry to the hub after a level.
#include <gtest/gtest.h>

#include <array>

#include "support/driver_client.h"
#include "support/level_play.h"

using namespace testing_support;

namespace {

// Starts the game on prepared preferences, clicks and presses keys through the driver's JSON
// commands, and compares what the scene objects, the live progress and the saved preferences then
// report. Each test builds its own InHub, which returns once the hub is loaded and its opening has
// played; objects are then addressed by their scene path. A tap steps the game on after the click,
// so the checks that follow read a settled view. Within a test the order counts, because later
// checks rest on the coins spent and the things worn by earlier taps.
constexpr const char* kMenu = "HubCanvas/StuffMenu";
const std::string kSlots = "HubCanvas/StuffMenu/Scroll View/Viewport/Content/Slots";
const std::string kCheck = "HubCanvas/StuffMenu/Scroll View/Viewport/Content/SlotCheck";
constexpr const char* kBuy = "HubCanvas/StuffMenu/Buy";
constexpr const char* kPutOn = "HubCanvas/StuffMenu/PutOn";
constexpr const char* kTakeOff = "HubCanvas/StuffMenu/TakeOff";
constexpr const char* kBack = "HubCanvas/Back";
const std::string kWeaponOnBear =
    "HubBearWrap/HubBear/Armature/Body/ShoulderRight/HandRight/WristRight/weapon";

// The size is asserted first so that the loop cannot index past a shorter array. An ASSERT here
// leaves only this helper, and the calling test goes on. Components are compared with a tolerance
// because a value such as 0.33 need not survive the trip through the game bit for bit.
void expectColor(const Json& color, std::array<double, 4> expected) {
    ASSERT_EQ(color.size(), 4u) << color;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(color[i].get<double>(), expected[i], 1e-6) << color;
}

using IntPrefs = std::vector<std::pair<std::string, int>>;
using TextPrefs = std::vector<std::pair<std::string, std::string>>;

// A game started on a data folder holding the given progress, stepped until the hub is up.
struct InHub {
    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the folder object outlives the client that was given its path.
    TempDir data;
    std::unique_ptr<DriverClient> game;
    explicit InHub(const IntPrefs& ints = {}, const TextPrefs& texts = {},
                   std::vector<std::string> extra = {}) {
        // The preferences must be in the folder before the client is made, since the game is
        // started on that folder and the tests expect the hub to open with these values.
        presetPrefs(data.path(), ints, texts);
        std::vector<std::string> args{"--data-dir", data.path().string(), "--ads", "none"};
        args.insert(args.end(), extra.begin(), extra.end());
        game = std::make_unique<DriverClient>(args);
        stepUntil(*game, [&] { return hasScene(*game, "Hub") && hasScene(*game, "Loading"); });
        // The loading screen still covers the hub when both scenes are present. These two seconds
        // let it go, otherwise the first tap could land on it.
        game->step(2);
    }
    DriverClient& operator*() { return *game; }
    // A click that must land on the object it aims at, then the view's clips played out.
    void tap(const std::string& path, double settle = 0.5) {
        // The driver answers with the path of the object that took the click, so a button that is
        // covered or out of reach fails here and not in some later check.
        EXPECT_EQ(game->ok({{"cmd", "click"}, {"path", path}})["hit"], path) << path;
        game->step(settle);
    }
    std::string text(const std::string& path) { return game->get(path)["text"]; }
    double alpha(const std::string& path) { return game->get(path)["alpha"]; }
    // Both conditions must hold, so a view halfway through a fade does not count as shown. A false
    // result therefore means "not fully shown", which is weaker than "hidden".
    bool shown(const std::string& path) {
        Json v = game->get(path);
        return v["alpha"] == 1.0 && v["blocks"] == true;
    }
    Json progress() { return game->state()["game"]; }
    Json prefs() { return game->ok({{"cmd", "prefs"}})["value"]; }
    // Index i counts from zero in the order of the children of Slots. The name is read from the
    // game, so the tests need not know what the grid calls its slots.
    std::string slot(int i) { return kSlots + "/" + game->get(kSlots)["children"][i].get<std::string>(); }
};

TEST(HubE2E, BuyingWithExactlyEnoughCoinsThenWearingAndTakingOff) {
    InHub hub({{"Coins", 400}});
    // The range with nothing in the weapon slot. It rises to "5 - 8" once the Cudgel is worn and
    // has to come back to this figure when it is taken off.
    EXPECT_EQ(hub.text("HubCanvas/Left/DP/Text"), "3 - 5");
    hub.tap("HubCanvas/Right/weapon");
    // The empty weapon slot shows the first weapon, on sale, green at exactly its price.
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Title"), "Cudgel");
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Buy/Count"), "400");
    EXPECT_TRUE(hub.shown(kBuy));
    expectColor(hub.game->get(kBuy)["color"], {0.33, 0.83, 0.38, 1.0});
    EXPECT_EQ(hub.alpha(hub.slot(0) + "/SlotPrice"), 1.0);

    hub.tap(kBuy);
    // The purchase has to reach three places: the live progress, the saved preferences and the
    // label on screen.
    EXPECT_EQ(hub.progress()["coins"], 0);
    EXPECT_EQ(hub.prefs()["Coins"], 0);
    EXPECT_EQ(hub.text("HubCanvas/Coins"), "0");
    EXPECT_EQ(hub.alpha(hub.slot(0) + "/SlotPrice"), 0.0);
    EXPECT_FALSE(hub.shown(kBuy));
    EXPECT_TRUE(hub.shown(kPutOn));
    EXPECT_EQ(hub.progress()["stuffs"]["weapon"], "empty");  // bought, not yet worn
    EXPECT_FALSE(hub.game->ok({{"cmd", "exists"}, {"path", kWeaponOnBear}})["value"].get<bool>());

    hub.tap(kPutOn);
    EXPECT_EQ(hub.progress()["stuffs"]["weapon"], "Cudgel");
    EXPECT_TRUE(hub.game->ok({{"cmd", "exists"}, {"path", kWeaponOnBear}})["value"].get<bool>());
    EXPECT_TRUE(hub.shown(kTakeOff));
    // Grid slot 0 puts the mark at x = 0 * 80 + 40 = 40 and y = -0 * 80 - 12 = -12.
    EXPECT_EQ(hub.game->get(kCheck)["anchored"], Json::array({40.0, -12.0, 0.0}));
    hub.tap(kBack, 1);
    EXPECT_EQ(hub.text("HubCanvas/Left/DP/Text"), "5 - 8");
    EXPECT_EQ(hub.game->get("HubCanvas/Right/weapon/Image")["sprite"], "BearStuff/weapon/Icons/Cudgel");

    hub.tap("HubCanvas/Right/weapon");
    hub.tap(kTakeOff);
    EXPECT_EQ(hub.progress()["stuffs"]["weapon"], "empty");
    EXPECT_FALSE(hub.game->ok({{"cmd", "exists"}, {"path", kWeaponOnBear}})["value"].get<bool>());
    EXPECT_TRUE(hub.shown(kPutOn));
    // With nothing worn the mark is moved far off the grid, not switched off, so its position is
    // what tells the two states apart.
    EXPECT_EQ(hub.game->get(kCheck)["anchored"], Json::array({-5000.0, -5000.0, 0.0}));
    hub.tap(kBack, 1);
    EXPECT_EQ(hub.text("HubCanvas/Left/DP/Text"), "3 - 5");
    EXPECT_EQ(hub.game->get("HubCanvas/Right/weapon/Image")["sprite"], "BearStuffs/defIcons/weapon");
}

TEST(HubE2E, TooFewCoinsLeaveTheBuyButtonGreyAndDeaf) {
    // One coin below the price of 400 read in the test above, which had exactly enough: the two
    // tests stand on either side of the limit.
    InHub hub({{"Coins", 399}});
    hub.tap("HubCanvas/Right/weapon");
    Json buy = hub.game->get(kBuy);
    expectColor(buy["color"], {0.4, 0.4, 0.4, 1.0});
    EXPECT_NEAR(buy["alpha"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(buy["handlers"], 0);
    // The tap itself must still hit the button, as tap checks. The unchanged coins then show that
    // the click was taken and did nothing.
    hub.tap(kBuy);
    EXPECT_EQ(hub.progress()["coins"], 399);
    EXPECT_EQ(hub.progress()["stuffs"]["weapon"], "empty");
}

TEST(HubE2E, AFlaskBoughtGoesIntoTheOpenSlotUnlessAnotherSlotHoldsIt) {
    // The three purchases below, two health flasks and one shield flask, use up these coins
    // exactly.
    InHub hub({{"Coins", 600}});
    hub.tap("HubCanvas/Right/item1");
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Title"), "Health flask");
    EXPECT_EQ(hub.alpha(hub.slot(0) + "/SlotCount"), 1.0);
    hub.tap(kBuy);
    EXPECT_EQ(hub.progress()["itemsCount"]["healthFlask"], 1);
    EXPECT_EQ(hub.progress()["stuffs"]["item1"], "healthFlask");
    EXPECT_EQ(hub.text(hub.slot(0) + "/SlotCount/Text"), "1");
    EXPECT_EQ(hub.game->get(kCheck)["anchored"], Json::array({40.0, -12.0, 0.0}));
    EXPECT_TRUE(hub.shown(kBuy));  // a flask is never bought for good
    hub.tap(kBack, 1);
    EXPECT_EQ(hub.alpha("HubCanvas/Right/item1/SlotCount"), 1.0);
    EXPECT_EQ(hub.text("HubCanvas/Right/item1/SlotCount/Text"), "1");

    // In the second flask slot the health flask is item1's: a tap only shows it, a purchase only
    // adds to its count.
    hub.tap("HubCanvas/Right/item2");
    hub.tap(hub.slot(0));
    EXPECT_EQ(hub.progress()["stuffs"]["item2"], "empty");
    hub.tap(kBuy);
    EXPECT_EQ(hub.progress()["itemsCount"]["healthFlask"], 2);
    EXPECT_EQ(hub.progress()["stuffs"]["item2"], "empty");
    EXPECT_EQ(hub.game->get(kCheck)["anchored"], Json::array({-5000.0, -5000.0, 0.0}));
    // Another flask, bought with the last coins, goes into it; its buy button then greys.
    hub.tap(hub.slot(1));
    hub.tap(kBuy);
    EXPECT_EQ(hub.progress()["coins"], 0);
    EXPECT_EQ(hub.progress()["stuffs"]["item2"], "shieldFlask");
    // The shield flask sits in grid slot 1, so the mark stands at x = 1 * 80 + 40 = 120.
    EXPECT_EQ(hub.game->get(kCheck)["anchored"], Json::array({120.0, -12.0, 0.0}));
    EXPECT_EQ(hub.game->get(kBuy)["handlers"], 0);
}

TEST(HubE2E, OneSkillPointBuysOneLevelAndDimsEveryUpgrade) {
    // At level 8 no notice covers skills 2 and 3, so the dimmed buttons at the end can only come
    // from the spent point.
    InHub hub({{"SkillsPoints", 1}, {"Level", 8}});
    EXPECT_EQ(hub.text("HubCanvas/Left/Skills/Text/Count/Text"), "1");
    hub.tap("HubCanvas/Left/Skills");
    const std::string skill1 = "HubCanvas/Skills/Skill1";
    EXPECT_EQ(hub.text(skill1 + "/Title/Image/Text"), "1");
    // Kept to show that the upgrade changes the figures. Their values are not fixed here, only the
    // "damage" and "recovery" lines.
    const std::string before = hub.text(skill1 + "/Text");
    EXPECT_EQ(before.rfind("damage: ", 0), 0u) << before;
    EXPECT_NE(before.find("\nrecovery: "), std::string::npos) << before;
    hub.tap(skill1 + "/Btn");
    EXPECT_EQ(hub.prefs()["SkillLevel1"], 2);
    EXPECT_EQ(hub.progress()["skillsPoints"], 0);
    EXPECT_EQ(hub.text(skill1 + "/Title/Image/Text"), "2");
    EXPECT_NE(hub.text(skill1 + "/Text"), before);
    EXPECT_EQ(hub.text("HubCanvas/Skills/Text/Image/Text"), "0");
    for (const char* k : {"1", "2", "3"}) {
        Json btn = hub.game->get(std::string("HubCanvas/Skills/Skill") + k + "/Btn");
        EXPECT_NEAR(btn["alpha"].get<double>(), 0.2, 1e-6) << k;
        EXPECT_EQ(btn["blocks"], false) << k;
        EXPECT_EQ(btn["handlers"], 0) << k;
    }
    hub.tap("HubCanvas/SkillsBack", 1);
    EXPECT_EQ(hub.text("HubCanvas/Left/Skills/Text/Count/Text"), "0");
}

TEST(HubE2E, TheSkillNoticesLiftAtLevelsFiveAndEight) {
    // Levels 4 and 5 lie on either side of the first limit. Level 5 also shows that lifting one
    // notice leaves the other in place.
    const struct {
        int level;
        bool second, third;  // the notice still over skill 2, skill 3
    } cases[] = {{4, true, true}, {5, false, true}, {8, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        InHub hub({{"Level", c.level}});
        hub.tap("HubCanvas/Left/Skills");
        EXPECT_EQ(hub.shown("HubCanvas/Skills/Skill2/Ban"), c.second);
        EXPECT_EQ(hub.shown("HubCanvas/Skills/Skill3/Ban"), c.third);
    }
}

TEST(HubE2E, KeysMoveThroughTheGridBuyAndBackOut) {
    InHub hub({{"Coins", 400}});
    hub.tap("HubCanvas/Right/weapon");
    auto key = [&](const char* k) {
        hub.game->ok({{"cmd", "key"}, {"key", k}});
        hub.game->step(0.3);
    };
    key("right");
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Title"), "Machete");
    key("left");
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Title"), "Cudgel");
    // The same key acts twice in different ways: the first press spends the coins on the Cudgel,
    // the second puts it on, since it is bought by then.
    key("enter");
    EXPECT_EQ(hub.progress()["coins"], 0);
    key("enter");
    EXPECT_EQ(hub.progress()["stuffs"]["weapon"], "Cudgel");
    key("escape");
    hub.game->step(0.5);
    EXPECT_FALSE(hub.shown(kMenu));
    EXPECT_TRUE(hub.shown("HubCanvas/Right"));
    EXPECT_EQ(hub.text("HubCanvas/Left/DP/Text"), "5 - 8");
}

TEST(HubE2E, TheStatisticsReadInRussian) {
    InHub hub({{"Exp", 20}}, {}, {"--lang", "ru"});
    EXPECT_EQ(hub.text("HubCanvas/Left/XP/Text"), "УРОВЕНЬ 1");
    EXPECT_EQ(hub.text("HubCanvas/Left/XP/Count"), "20 ИЗ 50");
    hub.tap("HubCanvas/Right/weapon");
    EXPECT_EQ(hub.text("HubCanvas/StuffMenu/Title"), "Дубина");
}

TEST(HubE2E, ASecondEntryAfterALevelWiresEveryButtonOnce) {
    InHub hub;
    DriverClient& game = *hub;
    enterSelectedLevel(game);
    game.step(1);
    hub.tap("GameCanvas/Pause");
    hub.tap("PauseCanvas/Wrap/EndGame", 1);
    hub.tap("EndCanvas/Wrap/MainMenu");
    // Waiting for the hub alone is not enough: the level's scene has to be gone as well before the
    // hub's objects are examined.
    stepUntil(game, [&] { return hasScene(game, "Hub") && !hasScene(game, "Game"); });
    game.step(2);
    for (const char* path :
         {"HubCanvas/Right/head", "HubCanvas/Right/item4", "HubCanvas/Left/Skills", "HubCanvas/SkillsBack",
          "HubCanvas/Back", "HubCanvas/Play", "MapCanvas/Wrap/Back"})
        EXPECT_EQ(game.get(path)["handlers"], 1) << path;
    hub.tap("HubCanvas/Right/head");
    EXPECT_TRUE(hub.shown(kMenu));
}

}  // namespace
