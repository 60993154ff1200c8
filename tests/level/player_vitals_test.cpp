// The bear's vitals: a hit split between shield and health, death at zero, and the heads-up
// display: figures easing to the values and settling on them, and the skill buttons' covers.
#include <gtest/gtest.h>

#include <array>

#include "level/damage_canvas.h"
#include "level/fight_fixture.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"
#include "progress/store_keys.h"

using namespace platform;

namespace {

using PlayerVitalsTest = FightLevelTest;

TEST_F(PlayerVitalsTest, AHitSplitsBetweenShieldAndHealth) {
    struct Case {
        int power, shield, maxShield;
        int healthLoss, shieldLoss;
        const char* shownShield;  // the pop-up shows the blow's share, even beyond what was left
    };
    const Case cases[] = {
        {6, 30, 30, 0, 3, "-3"},  // a full shield lets nothing through
        {5, 15, 30, 2, 2, "-2"},  // half of 5 is 2.5: rounded to even for health, truncated for the shield
        {7, 15, 30, 4, 3, "-3"},  // 3.5 rounds to 4
        {5, 0, 30, 5, 0, ""},     // a broken shield takes nothing
        {5, 0, 0, 5, 0, ""},      // nor does none at all
        {1, 30, 30, 0, 0, ""},    // a blow of 1 costs no shield
        {9, 2, 30, 8, 2, "-4"},   // the shield does not go below 0
    };
    for (const Case& c : cases) {
        Player::health = Player::maxHealth = 100;
        Player::shield = c.shield;
        Player::maxShield = c.maxShield;
        Player::damage(c.power);
        EXPECT_EQ(100 - Player::health, c.healthLoss) << c.power << " vs " << c.shield << "/" << c.maxShield;
        EXPECT_EQ(c.shield - Player::shield, c.shieldLoss)
            << c.power << " vs " << c.shield << "/" << c.maxShield;
        EXPECT_FALSE(Player::isDie);
        EXPECT_TRUE(Player::animator->getBool("Taking"));
        ASSERT_FALSE(DamageCanvas::objects.empty());
        Object& popup = *DamageCanvas::objects.back();
        EXPECT_EQ(popup.childNamed("Health")->get<TextLabel>()->text,
                  c.healthLoss ? std::to_string(-c.healthLoss) : std::string());
        EXPECT_EQ(popup.childNamed("Shield")->get<TextLabel>()->text, c.shownShield);
    }
}

TEST_F(PlayerVitalsTest, TheBearDiesWhenAHitTakesItsHealthToZero) {
    struct Case {
        int health, power;
        bool dies;
    };
    for (Case c : {Case{5, 4, false}, Case{5, 5, true}, Case{5, 9, true}}) {
        Player::isDie = false;
        Player::health = c.health;
        Player::shield = Player::maxShield = 0;
        Player::damage(c.power);
        EXPECT_EQ(Player::isDie, c.dies) << c.health << " - " << c.power;
        EXPECT_EQ(Player::animator->getBool("Fall"), c.dies) << c.health << " - " << c.power;
        EXPECT_EQ(Player::cameraAnimation->isPlaying("CameraHide"), c.dies) << c.health << " - " << c.power;
        Player::setAnimatorFlag("Fall", false);
        Player::cameraAnimation->play("CameraShow");
    }
}

TEST_F(PlayerVitalsTest, TheBearTakesItsHurtPoseForAMoment) {
    Player::damage(3);
    ASSERT_TRUE(Player::animator->getBool("Taking"));
    steps(34);
    EXPECT_TRUE(Player::animator->getBool("Taking"));
    steps(2);
    EXPECT_FALSE(Player::animator->getBool("Taking"));
}

TEST_F(PlayerVitalsTest, TheFiguresEaseToTheValuesAndSettleOnThem) {
    struct Case {
        const char* bar;
        int* value;
        int* max;
        int from, to;
    };
    const Case cases[] = {
        {"GameCanvas/Top/healthBar", &Player::health, &Player::maxHealth, 100, 70},
        {"GameCanvas/Top/shieldBar", &Player::shield, &Player::maxShield, 10, 40},
        {"GameCanvas/Top/manaBar", &Player::mana, &Player::maxMana, 25, 0},
    };
    Player::maxShield = 40;
    for (const Case& c : cases) {
        const std::string bar = c.bar;
        *c.value = c.from;
        steps(300);
        ASSERT_EQ(text(bar + "/Text"), std::to_string(c.from) + " / " + std::to_string(*c.max)) << c.bar;

        *c.value = c.to;
        steps(1);
        const float first = fill(bar);
        EXPECT_NE(text(bar + "/Text"), std::to_string(c.to) + " / " + std::to_string(*c.max))
            << "eases, not jumps";
        EXPECT_GT(first * static_cast<float>(*c.max), static_cast<float>(std::min(c.from, c.to))) << c.bar;
        EXPECT_LT(first * static_cast<float>(*c.max), static_cast<float>(std::max(c.from, c.to))) << c.bar;
        steps(300);
        EXPECT_EQ(text(bar + "/Text"), std::to_string(c.to) + " / " + std::to_string(*c.max)) << c.bar;
        EXPECT_FLOAT_EQ(fill(bar), static_cast<float>(c.to) / static_cast<float>(*c.max)) << c.bar;
        EXPECT_FLOAT_EQ(fill(bar + "/Image"), fill(bar)) << c.bar;
    }
}

TEST_F(PlayerVitalsTest, SkillCoversShowLockedAndCoolingSkills) {
    struct Cover {
        float fill;
        const char* count;
    };
    struct Case {
        int level;
        std::array<int, 3> steps;
        std::array<Cover, 3> covers;
    };
    // An unlocked skill's cover shows the part of its cool-down still to go; a locked one is
    // covered whole; below level 5 skill 3's cover is left as it was ({0.3, "x"}).
    const Case cases[] = {
        {4, {0, 0, 0}, {{{0, ""}, {1, ""}, {0.3f, "x"}}}},
        {4, {3, 0, 0}, {{{3.0f / 11, "3"}, {1, ""}, {0.3f, "x"}}}},
        {5, {0, 0, 0}, {{{0, ""}, {0, ""}, {1, ""}}}},
        {7, {0, 2, 0}, {{{0, ""}, {0.5f, "2"}, {1, ""}}}},
        {8, {1, 3, 4}, {{{1.0f / 11, "1"}, {0.75f, "3"}, {4.0f / 11, "4"}}}},
    };
    store.setInt(progress_keys::skillLevel(2), 100);  // skill 2's cool-down is 4 at that level
    ASSERT_EQ(Game::getSkillSteps(2, 100), 4);
    for (const Case& c : cases) {
        Game::level = c.level;
        Player::skillsSteps = c.steps;
        Player::skillsTime[2]->setFillAmount(0.3f);
        Player::skillsText[2]->text = std::string(1, 'x');
        steps(1);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string button = "GameCanvas/FightPanel/btnSkill" + std::to_string(i + 1);
            EXPECT_FLOAT_EQ(fill(button + "/Time"), c.covers[i].fill)
                << "level " << c.level << " skill " << i + 1;
            EXPECT_EQ(text(button + "/Time/Text"), c.covers[i].count)
                << "level " << c.level << " skill " << i + 1;
        }
    }
}

}  // namespace
