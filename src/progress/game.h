// Game: the player's persistent progress and the rules that change it.
//
// All state is class-level and lives for the whole process; the scene object that carries the
// component only triggers the creation step, which loads the progress from the settings store.
// Every change is written to the store at once. The level flow (src/level/) shares this class:
// it adds its own fields and operations here and defines them in its own files.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "catalogue/bear_stuff.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class Animator;
class AudioSource;
class Image;
class TextLabel;
}  // namespace platform
class MapInfo;

class Game : public platform::ComponentOf<Game> {
public:
    static constexpr const char* kTypeName = "Game";
    static void describe(platform::TypeBuilder<Game>&) {}

    // Creation step: loadStats, calcStats, and no level playing yet.
    void onCreate() override;
    unsigned hooks() const override { return platform::kHookFixedStep; }
    // The level flow's fixed step: end-screen counters, the timer and star gauge, the music relay.
    void onFixedStep(float dt) override;

    // --- Progress (stored) and statistics (derived by calcStats) ---
    static int coins;
    static int damageMin;
    static int damageMax;
    static int health;  // maximum health
    static int shield;  // protection
    static int mana;    // maximum mana
    static int exp;     // total experience ever earned
    static int level;   // character level, from 1
    static int skillsPoints;
    static constexpr int levelsCount = 16;
    // Slot type → worn piece (the empty piece for an empty slot); all ten slots after loadStats.
    static std::map<std::string, BearStuff, std::less<>> stuffs;
    // Flask name → flasks owned; every catalogue flask after loadStats.
    static std::map<std::string, int, std::less<>> itemsCount;

    // --- Level flow (src/level/level_flow.cpp) ---
    static platform::Ref<platform::Animation> endCanvasAnim;   // "EndCanvas/Wrap"
    static platform::Ref<platform::Animator> pauseCanvasAnim;  // "PauseCanvas/Wrap"
    static int levelCoins;                                     // coins won in the level so far
    static int levelExp;                                       // experience won in the level so far
    static float levelCoinsTmp;                                // the end screen's counters while they run
    static float levelExpTmp;
    static float levelTime;  // seconds played in the level
    static platform::Ref<MapInfo> levelInfo;
    static bool levelPlaying;                                  // true from a level's start to its end
    static platform::Ref<platform::TextLabel> levelTimeText;   // "GameCanvas/Time/Text"
    static platform::Ref<platform::Image> levelTimeStars;      // "GameCanvas/Time/Stars"
    static bool isLevelCountersAnim;                           // the end screen's counters are running
    static platform::Ref<platform::TextLabel> levelCoinsText;  // "EndCanvas/Wrap/Coins"
    static platform::Ref<platform::TextLabel> levelExpText;    // "EndCanvas/Wrap/XP"
    static platform::Ref<platform::Object> levelWinText;       // "EndCanvas/Wrap/WinText"
    static platform::Ref<platform::Object> levelLoseText;      // "EndCanvas/Wrap/LoseText"
    static platform::Ref<platform::AudioSource> aEndWin;
    static platform::Ref<platform::AudioSource> aEndFail;
    static platform::Ref<platform::AudioSource> aMap;
    static platform::Ref<platform::AudioSource> aMapSecond;

    static void start();
    static void end(bool died);
    static void pause();
    static void resume();

    // --- Loading and saving ---
    static void loadStats();
    static void saveStats();  // coins and experience

    // --- Level map: read and written straight through to the store ---
    static int getSelectedLevel();
    static void setSelectedLevel(int level);
    static int getLevelMax();
    static void setLevelMax(int number);
    static int getLevelStars(int number);
    static void setLevelStars(int number, int stars);

    // --- Statistics and experience ---
    static void calcStats();
    static void addExp(int ex);  // at most one level-up per call
    static int getLevelExp(int lvl);
    static float getLevelExpAmount();

    // --- Skills 1..3 ---
    static int getSkillLevel(int num);
    static int getSkillMinDamage(int skill, int level);
    static int getSkillMaxDamage(int skill, int level);
    static int getSkillSteps(int skill, int level);
    static void upgradeSkill(int num, int level);

    // --- Shop and inventory ---
    static void stuffBuy(const std::string& type, const BearStuff& stuff);
    static bool stuffIsBought(const BearStuff& stuff);
    static void stuffEquip(const std::string& type, const BearStuff& stuff);
    static bool stuffIsEquipped(std::string_view type, const BearStuff& stuff);
    static bool itemIsEquipped(std::string_view type, const BearStuff& stuff);
    static void useItem(const std::string& type);

private:
    // The piece in slot `type`, or the empty piece when the slot has no entry (nothing loaded).
    static const BearStuff& worn(std::string_view type);
};
