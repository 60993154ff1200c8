// The fight panel's buttons: skills that take no click (cooling, locked, too dear), the mana
// notice, and the flask slots: an empty one, the last flask, a flask clicked while the bear is
// busy.
#include "level/fight_panel.h"

#include <gtest/gtest.h>

#include "level/fight_fixture.h"
#include "platform/anim/animation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "progress/game.h"
#include "progress/store_keys.h"

using namespace platform;

namespace {

// Slot 1 holds two health flasks, slot 2 the last shield flask, slots 3 and 4 nothing.
class FightPanelTest : public FightLevelTest {
protected:
    // Which flask a slot holds and how many are left are separate entries, and the count is kept
    // under the flask's name, not the slot's.
    FightPanelTest() {
        store.setString(progress_keys::equipped("item1"), "healthFlask");
        store.setInt(progress_keys::itemsCount("healthFlask"), 2);
        store.setString(progress_keys::equipped("item2"), "shieldFlask");
        store.setInt(progress_keys::itemsCount("shieldFlask"), 1);
    }
    // The base has to build the level before a group can be added. Each test then begins in a
    // running fight against one enemy.
    void SetUp() override {
        FightLevelTest::SetUp();
        startFight({EnemyType::Wolf4});
    }

    // The lookups are dereferenced unchecked, so `slot` has to be one of item1 to item4.
    static std::string icon(const std::string& slot) {
        return platform::find("GameCanvas/FightPanel/" + slot + "/Image")->get<Image>()->shownSprite();
    }
    static float badgeAlpha(const std::string& slot) {
        return platform::find("GameCanvas/FightPanel/" + slot + "/SlotCount")->get<CanvasGroup>()->alpha;
    }
    std::string badgeCount(const std::string& slot) const {
        return text("GameCanvas/FightPanel/" + slot + "/SlotCount/Text");
    }
};

TEST_F(FightPanelTest, ASkillThatCannotBeUsedTakesNoClick) {
    struct Case {
        const char* why;
        int level;
        int skill;  // 1..3
        int steps;  // its cool-down
        bool starts;
    };
    // Skill 2 opens at level 5 and skill 3 at level 8, so each limit is tried one level below and
    // exactly on it. Only the first case has a cool-down running, on a skill that level 10 has
    // open.
    const Case cases[] = {
        {"cooling", 10, 1, 1, false}, {"ready", 10, 1, 0, true},          {"locked below 5", 4, 2, 0, false},
        {"open at 5", 5, 2, 0, true}, {"locked below 8", 7, 3, 0, false}, {"open at 8", 8, 3, 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bearsTurn());
        Game::level = c.level;
        Player::skillsSteps = {0, 0, 0};
        // Skills count from 1 and the array from 0: skill 3 sets index 2.
        Player::skillsSteps[static_cast<std::size_t>(c.skill - 1)] = c.steps;
        // Set afresh because the cases that start spend mana. With 30 against a price of 10, a
        // refusal cannot be for lack of mana.
        const int mana = Player::mana = 30;
        const std::size_t sounds = oneShots();
        click("GameCanvas/FightPanel/btnSkill" + std::to_string(c.skill));
        EXPECT_EQ(Player::fIsActive, c.starts) << c.why;
        // A skill that starts takes mana from 30 to 20 and plays one sound; a refused click costs
        // nothing and is silent.
        EXPECT_EQ(Player::mana, c.starts ? mana - 10 : mana) << c.why;
        EXPECT_EQ(oneShots(), sounds + (c.starts ? 1 : 0)) << c.why;
        if (c.starts) {
            // Relies on the three skills being consecutive in ActiveType, so that skill 3 is
            // Skill1 plus 2.
            EXPECT_EQ(Player::fActiveType,
                      static_cast<ActiveType>(static_cast<int>(ActiveType::Skill1) + c.skill - 1));
            // Hands the turn back to the bear, which the next case asserts before it clicks.
            ASSERT_TRUE(finishTurn());
        }
    }
}

// Tries both sides of the price: 9 is refused with a notice and stays 9, while 10 is just enough
// and leaves 0.
TEST_F(FightPanelTest, ASkillNeedsTenMana) {
    Player::mana = 9;
    click("GameCanvas/FightPanel/btnSkill1");
    EXPECT_FALSE(Player::fIsActive);
    EXPECT_EQ(Player::mana, 9);
    EXPECT_EQ(text("GameCanvas/FightPanel/info/Text"), "not enough mana");
    EXPECT_TRUE(find("GameCanvas/FightPanel/info")->get<Animation>()->isPlaying("gameInfo"));

    Player::mana = 10;
    click("GameCanvas/FightPanel/btnSkill1");
    EXPECT_TRUE(Player::fIsActive);
    EXPECT_EQ(Player::fActiveType, ActiveType::Skill1);
    EXPECT_EQ(Player::mana, 0);
}

// Slot 1 stands for a filled slot and slot 3 for an empty one. The expected icon folders differ by
// a letter: BearStuff for the flask, BearStuffs for the default icon.
TEST_F(FightPanelTest, TheSlotsShowTheirFlasksWhenTheLevelStarts) {
    EXPECT_EQ(icon("item1"), "BearStuff/item/Icons/healthFlask");
    EXPECT_EQ(badgeAlpha("item1"), 1);
    EXPECT_EQ(badgeCount("item1"), "2");
    EXPECT_EQ(icon("item3"), "BearStuffs/defIcons/item");
    EXPECT_EQ(badgeAlpha("item3"), 0);
}

TEST_F(FightPanelTest, AnEmptySlotOnlySounds) {
    const std::size_t sounds = oneShots();
    click("GameCanvas/FightPanel/item3");
    // Unlike a refused skill, an empty slot still plays the button sound.
    EXPECT_EQ(oneShots(), sounds + 1);
    EXPECT_FALSE(Player::fIsActive);
    EXPECT_EQ(icon("item3"), "BearStuffs/defIcons/item");
    EXPECT_EQ(badgeAlpha("item3"), 0);
}

TEST_F(FightPanelTest, AFlaskIsUsedUpOnlyWhenTheDrinkStarts) {
    click("GameCanvas/FightPanel/item1");
    EXPECT_TRUE(Player::fIsActive);
    EXPECT_EQ(Player::fActiveType, ActiveType::Drink);
    EXPECT_EQ(Player::fActiveStuff.name, "healthFlask");
    EXPECT_EQ(Game::itemsCount["healthFlask"], 1);
    // The new count reaches the store at once. The fallback of -1 tells a missing entry from a
    // stored number.
    EXPECT_EQ(store.getInt(progress_keys::itemsCount("healthFlask"), -1), 1);
    EXPECT_EQ(icon("item1"), "BearStuff/item/Icons/healthFlask");
    EXPECT_EQ(badgeAlpha("item1"), 1);
    EXPECT_EQ(badgeCount("item1"), "1");

    // Clicked again while the drink runs, and while the enemy answers: nothing is drunk.
    steps(20);
    click("GameCanvas/FightPanel/item1");
    // feIsHit marks the enemies' half of the turn. The other slot is clicked here, so neither
    // flask may be lost to a busy bear.
    ASSERT_TRUE(stepUntil([] { return Player::feIsHit; }));
    click("GameCanvas/FightPanel/item2");
    EXPECT_EQ(Game::itemsCount["healthFlask"], 1);
    EXPECT_EQ(Game::itemsCount["shieldFlask"], 1);
    EXPECT_EQ(badgeCount("item1"), "1");
    EXPECT_EQ(Game::stuffs["item2"].name, "shieldFlask");
}

TEST_F(FightPanelTest, TheLastFlaskEmptiesItsSlot) {
    click("GameCanvas/FightPanel/item2");
    EXPECT_TRUE(Player::fIsActive);
    // The action keeps the flask's own name although the slot it came from already reads "empty".
    EXPECT_EQ(Player::fActiveStuff.name, "shieldFlask");
    EXPECT_EQ(Game::itemsCount["shieldFlask"], 0);
    EXPECT_EQ(Game::stuffs["item2"].name, "empty");
    EXPECT_EQ(icon("item2"), "BearStuffs/defIcons/item");
    EXPECT_EQ(badgeAlpha("item2"), 0);
    // The label is brought down to 0 as well, though alpha 0 hides it.
    EXPECT_EQ(badgeCount("item2"), "0");

    // The slot is empty from now on.
    ASSERT_TRUE(finishTurn());
    // The turn was finished first, so the refusal comes from the empty slot and not from a busy
    // bear.
    click("GameCanvas/FightPanel/item2");
    EXPECT_FALSE(Player::fIsActive);
}

}  // namespace
