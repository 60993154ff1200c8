// The level screen and the sixteen level scenes as the game loads them: every object that the
// level's controllers look up is where they look, with the component and the clips they use; the
// views that start hidden neither show nor take clicks; each level's data and path are usable.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/driver_client.h"

using testing_support::DriverClient;
using testing_support::Json;
using testing_support::TempDir;

namespace {

// Relative to the fixtures folder set at build time. Only markersIn reads from here, because the
// running game no longer holds the markers it counts.
const std::string kScenes = std::string(IRONPAW_TEST_FIXTURES) + "/../../assets/scenes";

// One row ties one object to one component, so an object that needs two, such as
// "DamageCanvas/Damage" with its Animation and its RectLayout, takes two rows. A row with empty
// clips checks only that the component is there.
struct Bound {
    const char* path;
    const char* component;
    std::vector<std::string> clips = {};  // clip names an Animation must hold, or flags an Animator must have
};

// What the level flow, the bear, the fight panel, the pop-ups, the labels and the buttons look up
// in the level screen.
const std::vector<Bound> kLevelScreen = {
    {"EndCanvas/Wrap", "Animation", {"CanvasShow"}},
    {"EndCanvas/Wrap/Coins", "TextLabel"},
    {"EndCanvas/Wrap/XP", "TextLabel"},
    {"EndCanvas/Wrap/WinText", "CanvasGroup"},
    {"EndCanvas/Wrap/WinText", "TextLabel"},
    {"EndCanvas/Wrap/LoseText", "CanvasGroup"},
    {"EndCanvas/Wrap/LoseText", "TextLabel"},
    {"EndCanvas/Wrap/TextBg", "Image"},
    {"EndCanvas/Wrap/Stars", "Image"},
    {"EndCanvas/Wrap/Replay", "Button"},
    {"EndCanvas/Wrap/Replay/Text", "TextLabel"},
    {"EndCanvas/Wrap/MainMenu", "Button"},
    {"EndCanvas/Wrap/MainMenu/Text", "TextLabel"},
    {"PauseCanvas/Wrap", "Animator", {"show"}},
    {"PauseCanvas/Wrap/Text", "TextLabel"},
    {"PauseCanvas/Wrap/EndGame", "Button"},
    {"PauseCanvas/Wrap/EndGame/Text", "TextLabel"},
    {"PauseCanvas/Wrap/Continue", "Button"},
    {"PauseCanvas/Wrap/Continue/Text", "TextLabel"},
    {"GameCanvas/Time/Text", "TextLabel"},
    {"GameCanvas/Time/Stars", "Image"},
    {"GameCanvas/Pause", "Button"},
    {"GameCanvas/Top/healthBar", "Image"},
    {"GameCanvas/Top/healthBar/Image", "Image"},
    {"GameCanvas/Top/healthBar/Text", "TextLabel"},
    {"GameCanvas/Top/shieldBar", "Image"},
    {"GameCanvas/Top/shieldBar/Image", "Image"},
    {"GameCanvas/Top/shieldBar/Text", "TextLabel"},
    {"GameCanvas/Top/manaBar", "Image"},
    {"GameCanvas/Top/manaBar/Image", "Image"},
    {"GameCanvas/Top/manaBar/Text", "TextLabel"},
    {"GameCanvas/Top/healthTitle/Text", "TextLabel"},
    {"GameCanvas/Top/shieldTitle/Text", "TextLabel"},
    {"GameCanvas/Top/manaTitle/Text", "TextLabel"},
    {"GameCanvas/FightPanel", "Animation", {"FightPanelShow", "FightPanelHide"}},
    {"GameCanvas/FightPanel/info", "Animation", {"gameInfo"}},
    {"GameCanvas/FightPanel/info/Text", "TextLabel"},
    {"GameCanvas/FightPanel/btnFight1", "Button"},
    {"GameCanvas/FightPanel/btnSkill1", "Button"},
    {"GameCanvas/FightPanel/btnSkill1/Time", "Image"},
    {"GameCanvas/FightPanel/btnSkill1/Time/Text", "TextLabel"},
    {"GameCanvas/FightPanel/btnSkill2", "Button"},
    {"GameCanvas/FightPanel/btnSkill2/Time", "Image"},
    {"GameCanvas/FightPanel/btnSkill2/Time/Text", "TextLabel"},
    {"GameCanvas/FightPanel/btnSkill3", "Button"},
    {"GameCanvas/FightPanel/btnSkill3/Time", "Image"},
    {"GameCanvas/FightPanel/btnSkill3/Time/Text", "TextLabel"},
    {"GameCanvas/FightPanel/item1", "Button"},
    {"GameCanvas/FightPanel/item1/Image", "Image"},
    {"GameCanvas/FightPanel/item1/SlotCount", "CanvasGroup"},
    {"GameCanvas/FightPanel/item1/SlotCount/Text", "TextLabel"},
    {"GameCanvas/FightPanel/item2", "Button"},
    {"GameCanvas/FightPanel/item2/Image", "Image"},
    {"GameCanvas/FightPanel/item2/SlotCount", "CanvasGroup"},
    {"GameCanvas/FightPanel/item2/SlotCount/Text", "TextLabel"},
    {"GameCanvas/FightPanel/item3", "Button"},
    {"GameCanvas/FightPanel/item3/Image", "Image"},
    {"GameCanvas/FightPanel/item3/SlotCount", "CanvasGroup"},
    {"GameCanvas/FightPanel/item3/SlotCount/Text", "TextLabel"},
    {"GameCanvas/FightPanel/item4", "Button"},
    {"GameCanvas/FightPanel/item4/Image", "Image"},
    {"GameCanvas/FightPanel/item4/SlotCount", "CanvasGroup"},
    {"GameCanvas/FightPanel/item4/SlotCount/Text", "TextLabel"},
    {"DamageCanvas", "Canvas"},
    {"DamageCanvas/Damage", "Animation", {"RewardGameShow"}},
    {"DamageCanvas/Damage", "RectLayout"},
    {"DamageCanvas/Damage/Health", "TextLabel"},
    {"DamageCanvas/Damage/Shield", "TextLabel"},
    {"DamageCanvas/Reward", "Animation", {"RewardGameShow"}},
    {"DamageCanvas/Reward", "RectLayout"},
    {"DamageCanvas/Reward/Coins", "TextLabel"},
    {"DamageCanvas/Reward/XP", "TextLabel"},
    {"GameSounds/endWin", "AudioSource"},
    {"GameSounds/endFail", "AudioSource"},
    {"GameSounds/run", "AudioSource"},
    {"GameSounds/hit", "AudioSource"},
    {"GameSounds/death", "AudioSource"},
    {"GameSounds/take", "AudioSource"},
    {"GameSounds/skill1", "AudioSource"},
    {"GameSounds/skill2", "AudioSource"},
    {"GameSounds/skill3", "AudioSource"},
    {"GameSounds/reward", "AudioSource"},
    {"GameSounds/slurp", "AudioSource"},
    {"GameSounds/effect", "AudioSource"},
    {"GameCamera/Camera", "Camera"},
    {"GameCamera/Camera", "Animation", {"CameraShow", "CameraHide"}},
    {"GameIce", "Animation", {"iceShow", "iceHide"}},
    {"GameLightning", "Animation", {"lightning"}},
};

// Objects looked up without a component of their own.
const char* const kPlainObjects[] = {"GameCamera", "GameEnemyMark", "Inst", "GameCanvas/Top"};

// Views that start out of sight and must not catch a click meant for what lies under them.
const char* const kHiddenViews[] = {"GameCanvas/FightPanel", "GameCanvas/FightPanel/info",
                                    "PauseCanvas/Wrap",      "EndCanvas/Wrap",
                                    "DamageCanvas/Damage",   "DamageCanvas/Reward"};

// Buttons inside those views: a click at their place reaches nothing.
const char* const kHiddenButtons[] = {"GameCanvas/FightPanel/btnFight1", "GameCanvas/FightPanel/btnSkill2",
                                      "GameCanvas/FightPanel/item3",     "PauseCanvas/Wrap/Continue",
                                      "PauseCanvas/Wrap/EndGame",        "EndCanvas/Wrap/Replay",
                                      "EndCanvas/Wrap/MainMenu"};

// Takes both shapes of list: plain strings, as in an Animation's clips, and objects, as in an
// Animator's states, of which only the "flag" counts. A state without a flag adds the empty
// string, which matches no name in the table.
std::set<std::string> names(const Json& list) {
    std::set<std::string> out;
    for (const auto& e : list) out.insert(e.is_object() ? e.value("flag", "") : e.get<std::string>());
    return out;
}

// Each test gets a new fixture, and so its own empty data folder and its own game process started
// straight in the level screen. Nothing one test clicks or steps carries over to the next.
class LevelScreen : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay declared after dir: members are built in order, and this one needs the folder's
    // path. They are torn down in reverse, so the client goes before the folder it uses.
    DriverClient game{{"--data-dir", dir.path().string(), "--scene", "Game"}};
};

// Walks the table row by row, from object to component to clips. A new lookup in the level's code
// is covered by adding a row to kLevelScreen, with no change here.
TEST_F(LevelScreen, EveryObjectTheLevelLooksUpCarriesWhatItUses) {
    game.step(0.1);
    for (const Bound& b : kLevelScreen) {
        SCOPED_TRACE(b.path);
        // An ASSERT, since the lines below read the object's JSON. It ends the whole test, so the
        // rows after the first missing object are not checked in that run.
        ASSERT_TRUE(game.ok({{"cmd", "exists"}, {"path", b.path}})["value"].get<bool>());
        Json components = game.get(b.path)["components"];
        ASSERT_TRUE(components.contains(b.component)) << "no " << b.component << " on " << b.path;
        if (b.clips.empty()) continue;
        const Json& c = components[b.component];
        // The two components list their names under different keys. For "PauseCanvas/Wrap" the
        // wanted "show" is sought among the flags of the Animator's states, for "GameIce" the
        // wanted "iceShow" among the Animation's clips.
        std::set<std::string> held = names(std::string(b.component) == "Animator" ? c["states"] : c["clips"]);
        for (const std::string& clip : b.clips) EXPECT_TRUE(held.count(clip)) << clip;
    }
    // These have no component to check, so being found is enough. EXPECT lets one run report every
    // missing one.
    for (const char* path : kPlainObjects)
        EXPECT_TRUE(game.ok({{"cmd", "exists"}, {"path", path}})["value"].get<bool>()) << path;
}

TEST_F(LevelScreen, HiddenViewsStartHiddenAndLetClicksThrough) {
    game.step(0.5);  // the pause screen's animator has settled in its hidden state by now
    // Zero alpha and not blocking are checked apart, because a view can be invisible and still
    // take the clicks meant for what lies under it.
    for (const char* path : kHiddenViews) {
        Json v = game.get(path);
        EXPECT_EQ(v["alpha"], 0.0) << path;
        EXPECT_EQ(v["blocks"], false) << path;
        EXPECT_EQ(v["active"], true) << path << " must stay active so that its clips can show it";
    }
    EXPECT_EQ(game.get("PauseCanvas/Wrap")["flags"]["show"], false);
    // A null hit means that nothing at all took the click, neither the button nor a view around
    // it. The click on the pause button afterwards is the control: without it, a driver whose
    // clicks always missed would pass this loop.
    for (const char* path : kHiddenButtons)
        EXPECT_TRUE(game.ok({{"cmd", "click"}, {"path", path}})["hit"].is_null()) << path;
    // The visible pause button does take its click.
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "GameCanvas/Pause"}})["hit"], "GameCanvas/Pause");
}

// Reads the layout size, width first and then height, and both must reach 80. A button of 200 by
// 60 fails on the second check.
TEST_F(LevelScreen, FightPanelButtonsAreLargeEnoughForAFinger) {
    const char* const buttons[] = {"btnFight1", "btnSkill1", "btnSkill2", "btnSkill3",
                                   "item1",     "item2",     "item3",     "item4"};
    for (const char* b : buttons) {
        Json size = game.get(std::string("GameCanvas/FightPanel/") + b)["size"];
        EXPECT_GE(size[0].get<double>(), 80) << b;
        EXPECT_GE(size[1].get<double>(), 80) << b;
    }
}

// Picks the AudioSource rows out of the shared table, so a sound added there is checked here too.
// The flag is looked at as well as the playing state, because a short sound started on creation
// could have ended within the half second.
TEST_F(LevelScreen, SoundsWaitToBeTold) {
    game.step(0.5);
    for (const Bound& b : kLevelScreen) {
        if (std::string(b.component) != "AudioSource") continue;
        Json v = game.get(b.path);
        EXPECT_FALSE(v["audio"]["playing"].get<bool>()) << b.path;
        EXPECT_FALSE(v["components"]["AudioSource"]["playOnCreate"].get<bool>()) << b.path;
    }
}

// The markers under "MapPath" as the scene file lays them out, with the run's length.
struct Markers {
    int count = 0;
    // Summed over the straight stretches between neighbouring markers on the x and z axes; height
    // is left out.
    double length = 0;
};

// Reads the scene file itself, because in the running game MapPath has no children left. Only
// objects at the top level of the scene are searched, so a MapPath nested under another object
// would give a count of 0.
Markers markersIn(int level) {
    std::ifstream in(kScenes + "/Map" + std::to_string(level) + ".json");
    Json scene = Json::parse(in);
    Markers m;
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") != "MapPath") continue;
        // Stays null until the first marker has been passed, so n markers give n - 1 stretches.
        // Markers at (0, 0, 0), (3, 7, 4) and (3, 0, 10) add 5 and then 6, a length of 11; the 7
        // plays no part. The pointer stays valid because scene is not changed during the loop.
        const Json* last = nullptr;
        for (const auto& c : o["children"]) {
            ++m.count;
            if (last)
                m.length += std::hypot(c["position"][0].get<double>() - (*last)["position"][0].get<double>(),
                                       c["position"][2].get<double>() - (*last)["position"][2].get<double>());
            last = &c;
        }
    }
    return m;
}

// The parameter is the level number, which picks both the scene file to read and the scene to
// start.
class LevelScene : public ::testing::TestWithParam<int> {};

TEST_P(LevelScene, CarriesUsableTimesAndAPathThatTheRunTakesOver) {
    const int level = GetParam();
    Markers markers = markersIn(level);
    // Checked before the game is started: with fewer than two markers the length is 0, and the
    // bound on the gold time below would say nothing about the run.
    ASSERT_GE(markers.count, 2) << "a level needs a start and at least one more point";

    TempDir dir;
    DriverClient game({"--data-dir", dir.path().string(), "--scene", "Map" + std::to_string(level)});
    game.step(0.1);
    Json info = game.get("MapInfo")["components"]["MapInfo"];
    // Gold must lie between a floor and the silver time. For a path of length 80 the bare run
    // takes 80 / 4 = 20 seconds, and with the 2 seconds on top gold has to be more than 22.
    double gold = info["goldTime"].get<double>(), silver = info["silverTime"].get<double>();
    EXPECT_LT(gold, silver);
    // The bear runs 4 units a second: a gold time below the bare run would make three stars impossible.
    EXPECT_GT(gold, markers.length / 4 + 2);

    EXPECT_TRUE(game.get("MapPath")["children"].empty())
        << "the markers become the path when the scene is created";

    Json music = game.get("MapMusic");
    EXPECT_FALSE(music["components"]["AudioSource"]["loop"].get<bool>())
        << "the music relays two copies that each end";
    EXPECT_FALSE(music["audio"]["playing"].get<bool>()) << "the level flow starts the music itself";
    EXPECT_TRUE(game.get("MapMainEffect")["components"].contains("ParticleSystem"));
    EXPECT_EQ(game.quit(), 0);
}

// Range leaves out its end, so this runs levels 1 to 16. The name function makes a failure read as
// Map7 instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Maps, LevelScene, ::testing::Range(1, 17),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

}  // namespace
