// The skill table: damage ranges, recharge steps with their floors, stored levels and upgrades.
#include <gtest/gtest.h>

#include <vector>

#include "progress/game.h"
#include "progress_fixture.h"

// Pins down the numbers of the three skills and the rules for raising them. Damage and recharge
// steps depend only on the skill number and level passed in, so those tests need neither store nor
// fixture. The level a skill has reached lives in the store, and upgradeSkill changes it in
// exchange for a skill point, so the later tests run on ProgressTest.
TEST(GameSkillTable, DamageAndStepsByLevel) {
    struct Case {
        int level;
        // Indexed by skill number less one. In every row skills 2 and 3 lie 2 and 5 above skill 1,
        // for the minimum and the maximum alike.
        int min[3], max[3], steps[3];
    };
    const Case cases[] = {
        {1, {4, 6, 9}, {5, 7, 10}, {11, 11, 11}},      {2, {6, 8, 11}, {7, 9, 12}, {11, 11, 11}},
        {3, {7, 9, 12}, {9, 11, 14}, {11, 11, 11}},    {5, {10, 12, 15}, {13, 15, 18}, {10, 11, 11}},
        {7, {13, 15, 18}, {17, 19, 22}, {10, 10, 10}}, {10, {18, 20, 23}, {23, 25, 28}, {9, 10, 10}},
        {15, {25, 27, 30}, {33, 35, 38}, {8, 9, 9}},
    };
    for (const auto& c : cases)
        for (int skill = 1; skill <= 3; ++skill) {
            EXPECT_EQ(Game::getSkillMinDamage(skill, c.level), c.min[skill - 1]) << skill << " @" << c.level;
            EXPECT_EQ(Game::getSkillMaxDamage(skill, c.level), c.max[skill - 1]) << skill << " @" << c.level;
            EXPECT_EQ(Game::getSkillSteps(skill, c.level), c.steps[skill - 1]) << skill << " @" << c.level;
        }
}

// Every skill starts at 11 steps and loses one at each listed level. With 9, 7 and 8 entries the
// floors are 2, 4 and 3.
TEST(GameSkillTable, StepsDropAtTheirLevelsDownToTheFloor) {
    // The level at which each skill first needs 10, 9, 8, ... steps; the last entry is the floor.
    const std::vector<int> drops[3] = {
        {5, 9, 13, 17, 21, 26, 30, 34, 38},
        {7, 14, 21, 27, 34, 41, 47},
        {6, 11, 16, 20, 26, 31, 36, 40},
    };
    for (int skill = 1; skill <= 3; ++skill)
        for (int level = 1; level <= 300; ++level) {
            // For skill 1 at level 10 the drops at 5 and 9 have been passed, which leaves 9, the
            // same value as in the table above. From level 47 on no drops remain, so the rest of
            // the range up to 300 tests the floor.
            int expected = 11;
            for (int d : drops[skill - 1])
                if (level >= d) --expected;
            EXPECT_EQ(Game::getSkillSteps(skill, level), expected) << "skill " << skill << " level " << level;
        }
    // Far past the floor the curve is negative; the floor still holds.
    EXPECT_EQ(Game::getSkillSteps(2, 200), 4);
}

// Numbers outside 1 to 3 give 0 at any level.
TEST(GameSkillTable, UnknownSkillsGiveZero) {
    for (int skill : {0, 4, 7, -1}) {
        EXPECT_EQ(Game::getSkillMinDamage(skill, 1), 0) << skill;
        EXPECT_EQ(Game::getSkillMaxDamage(skill, 5), 0) << skill;
        EXPECT_EQ(Game::getSkillSteps(skill, 3), 0) << skill;
    }
}

using GameSkills = ProgressTest;

TEST_F(GameSkills, StoredLevelsDefaultToOne) {
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Game::getSkillLevel(n), 1) << n;
    store.setInt("SkillLevel2", 6);
    EXPECT_EQ(Game::getSkillLevel(2), 6);
    EXPECT_EQ(Game::getSkillLevel(3), 1);
}

// Without a point the call changes nothing: the level is not stored and the points do not go below
// 0.
TEST_F(GameSkills, UpgradeNeedsAPoint) {
    Game::skillsPoints = 0;
    Game::upgradeSkill(1, 2);
    EXPECT_EQ(Game::getSkillLevel(1), 1);
    EXPECT_EQ(Game::skillsPoints, 0);
    EXPECT_TRUE(store.entries().empty());
}

// The second argument is the new level itself, not an increment, and the cost is one point however
// far the jump goes. The remaining points are stored at once.
TEST_F(GameSkills, UpgradeStoresTheGivenLevelForOnePoint) {
    Game::skillsPoints = 3;
    Game::upgradeSkill(3, 5);  // from level 1 straight to 5
    EXPECT_EQ(Game::getSkillLevel(3), 5);
    EXPECT_EQ(Game::getSkillLevel(1), 1);
    EXPECT_EQ(Game::skillsPoints, 2);
    EXPECT_EQ(store.getInt("SkillsPoints", -1), 2);
}
