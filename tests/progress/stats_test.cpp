// Statistics from the worn pieces, the experience curve and the one-level-per-call rule.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "progress/game.h"
#include "progress_fixture.h"

using GameStats = ProgressTest;

// Bare values are 3 to 5 damage, 100 health, 0 shield and 25 mana. Worn pieces add to health,
// shield and mana, so RingMax1 gives 130, 20 and 50, while a weapon puts its own damage range in
// place of the bare one. Flask slots add nothing: a manaFlask carries 50 mana, yet the total stays
// at 25.
TEST_F(GameStats, WornSetsGiveTheirStatistics) {
    struct Worn {
        const char* slot;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Worn> worn;
        int damageMin, damageMax, health, shield, mana;
    };
    const Case cases[] = {
        {"nothing", {}, 3, 5, 100, 0, 25},
        {"full iron set",
         {{"weapon", "Axe"},
          {"head", "IronHat"},
          {"body", "IronBody"},
          {"shield", "IronShield"},
          {"foot", "IronFoot"},
          {"ring", "RingMax2"}},
         10,
         16,
         200,
         160,
         100},
        {"small max ring only", {{"ring", "RingMax1"}}, 3, 5, 130, 20, 50},
        {"a weapon replaces the bare range", {{"weapon", "Cudgel"}}, 5, 8, 100, 0, 25},
        {"flasks in every flask slot",
         {{"item1", "bigHealthFlask"},
          {"item2", "bigShieldFlask"},
          {"item3", "bigManaFlask"},
          {"item4", "manaFlask"}},
         3,
         5,
         100,
         0,
         25},
    };
    for (const auto& c : cases) {
        // wear() does not touch the store, so loading from the empty store takes off what the
        // previous case put on.
        Game::loadStats();
        for (const auto& w : c.worn) wear(w.slot, w.name);
        Game::calcStats();
        EXPECT_EQ(Game::damageMin, c.damageMin) << c.what;
        EXPECT_EQ(Game::damageMax, c.damageMax) << c.what;
        EXPECT_EQ(Game::health, c.health) << c.what;
        EXPECT_EQ(Game::shield, c.shield) << c.what;
        EXPECT_EQ(Game::mana, c.mana) << c.what;
    }
}

// calcStats starts from the bare values each time and does not add to the last result. Otherwise
// the health of 160 would remain after the ring is gone.
TEST_F(GameStats, TakingOffRecomputesFromScratch) {
    Game::loadStats();
    wear("weapon", "Machete");
    wear("ring", "RingLife2");
    Game::calcStats();
    EXPECT_EQ(Game::damageMin, 7);
    EXPECT_EQ(Game::health, 160);
    Game::stuffs["weapon"] = BearStuff::defStuff;
    Game::stuffs["ring"] = BearStuff::defStuff;
    Game::calcStats();
    EXPECT_EQ(Game::damageMin, 3);
    EXPECT_EQ(Game::damageMax, 5);
    EXPECT_EQ(Game::health, 100);
}

// The table fits 50 times the level to the power 1.5 with the fraction cut off, not rounded: level
// 3 gives 259.8 and so 259, level 6 gives 734.8 and so 734.
TEST(GameLevelExp, CurveValues) {
    const std::pair<int, int> table[] = {{0, 0},     {1, 50},    {2, 141},   {3, 259},   {4, 400},
                                         {5, 559},   {6, 734},   {7, 926},   {8, 1131},  {9, 1350},
                                         {10, 1581}, {12, 2078}, {15, 2904}, {16, 3200}, {20, 4472}};
    for (const auto& [lvl, exp] : table) EXPECT_EQ(Game::getLevelExp(lvl), exp) << "level " << lvl;
}

TEST(GameLevelExp, LevelsOutsideTheCurveStayDefined) {
    // The curve is NaN below 0 and past int's range at absurd levels; neither may be a raw cast.
    EXPECT_EQ(Game::getLevelExp(-1), 0);
    EXPECT_EQ(Game::getLevelExp(-100), 0);
    // The result stops at the largest int instead of overflowing.
    EXPECT_EQ(Game::getLevelExp(INT_MAX), INT_MAX);
}

using GameExp = ProgressTest;

// Reaching the threshold is enough: 49 plus 1 equals the 50 of level 1. Experience is a running
// total and is not reduced when a level is gained.
TEST_F(GameExp, ReachingTheThresholdGainsALevelAndAPoint) {
    Game::loadStats();
    Game::exp = 49;
    Game::addExp(1);
    EXPECT_EQ(Game::exp, 50);
    EXPECT_EQ(Game::level, 2);
    EXPECT_EQ(Game::skillsPoints, 1);
    EXPECT_EQ(store.getInt("Level", 0), 2);
    EXPECT_EQ(store.getInt("SkillsPoints", 0), 1);
    EXPECT_FALSE(store.has("Exp"));  // saved by the level end, not here
}

// addExp tests only the threshold of the current level, once per call. The 200 points pass 50 and
// give level 2; the next call, even with 0 added, finds 200 above 141 and gives level 3.
TEST_F(GameExp, OneLevelPerCall) {
    Game::loadStats();
    Game::addExp(200);  // passes 50 and 141
    EXPECT_EQ(Game::exp, 200);
    EXPECT_EQ(Game::level, 2);
    EXPECT_EQ(Game::skillsPoints, 1);

    Game::addExp(0);
    EXPECT_EQ(Game::level, 3);
    EXPECT_EQ(Game::skillsPoints, 2);
    EXPECT_EQ(store.getInt("Level", 0), 3);
    EXPECT_EQ(store.getInt("SkillsPoints", 0), 2);

    Game::addExp(0);  // 200 is below 259
    EXPECT_EQ(Game::level, 3);
    EXPECT_EQ(Game::skillsPoints, 2);
}

// One point short of 50, nothing is written to the store, not even the experience.
TEST_F(GameExp, BelowTheThresholdOnlyAddsExperience) {
    Game::loadStats();
    Game::addExp(49);
    EXPECT_EQ(Game::exp, 49);
    EXPECT_EQ(Game::level, 1);
    EXPECT_TRUE(store.entries().empty());
}

// The fraction runs from the previous level's threshold to the current one. At level 2 with 95
// points that is (95 - 50) / (141 - 50), or 45/91. Level 1 starts from 0, and at level 16 exactly
// 3200 points fill the bar. The result has a lower bound of 0 but no upper one, so whoever draws
// it must expect values above 1.
TEST_F(GameExp, ProgressThroughTheCurrentLevel) {
    struct Case {
        int level, exp;
        float amount;
    };
    const Case cases[] = {
        {1, 0, 0.0f},     {1, 25, 0.5f}, {2, 95, 45.0f / 91.0f}, {2, 50, 0.0f},  // the start of level 2
        {2, 30, 0.0f},   // below the start: no negative fraction
        {1, 100, 2.0f},  // past the threshold, not clamped
        {16, 3200, 1.0f},
    };
    for (const auto& c : cases) {
        // Set directly and without loading, as the fraction needs only these two values.
        Game::level = c.level;
        Game::exp = c.exp;
        EXPECT_FLOAT_EQ(Game::getLevelExpAmount(), c.amount) << "level " << c.level << " exp " << c.exp;
    }
}
