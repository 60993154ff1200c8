// Loading the progress from the settings store, saving it, and the level map's stored values.
#include <gtest/gtest.h>

#include "progress/game.h"
#include "progress_fixture.h"

using GameLoad = ProgressTest;

// The fixture leaves every number at 0 and levelPlaying false, so the flag is raised first to show
// that onCreate lowers it. The level of 1 must come from loading, as no key is stored.
TEST_F(GameLoad, FreshStoreLoadsTheStartingProgress) {
    Game::levelPlaying = true;
    Game component;
    component.onCreate();

    EXPECT_EQ(Game::coins, 0);
    EXPECT_EQ(Game::exp, 0);
    EXPECT_EQ(Game::level, 1);
    EXPECT_EQ(Game::skillsPoints, 0);
    EXPECT_FALSE(Game::levelPlaying);
    // Loading fills an entry for each slot type and for each flask of the "item" group, even with
    // an empty store, so later code can use at() on both maps without a throw.
    ASSERT_EQ(Game::stuffs.size(), 10u);
    for (const auto& t : BearStuff::types) EXPECT_EQ(Game::stuffs.at(t).name, "empty") << t;
    ASSERT_EQ(Game::itemsCount.size(), 6u);
    for (const auto& f : BearStuff::getList("item")) EXPECT_EQ(Game::itemsCount.at(f.name), 0) << f.name;

    // The creation step computes the bare statistics.
    EXPECT_EQ(Game::damageMin, 3);
    EXPECT_EQ(Game::damageMax, 5);
    EXPECT_EQ(Game::health, 100);
    EXPECT_EQ(Game::shield, 0);
    EXPECT_EQ(Game::mana, 25);

    // These getters fall back to their own defaults when the key is absent: level 1 is selected
    // and open, with no stars.
    EXPECT_EQ(Game::getSelectedLevel(), 1);
    EXPECT_EQ(Game::getLevelMax(), 1);
    EXPECT_EQ(Game::getLevelStars(1), 0);
    EXPECT_EQ(Game::getLevelStars(16), 0);
    // Loading writes nothing.
    EXPECT_TRUE(store.entries().empty());
}

// Loading neither clamps nor corrects: negative coins and a negative flask count arrive unchanged,
// and a flask without a key still gets its 0.
TEST_F(GameLoad, StoredNumbersAreUsedAsStored) {
    store.setInt("Coins", -40);
    store.setInt("Exp", 1234);
    store.setInt("Level", 7);
    store.setInt("SkillsPoints", 3);
    store.setInt("ItemsCountmanaFlask", 4);
    store.setInt("ItemsCountbigShieldFlask", -2);
    Game::loadStats();
    EXPECT_EQ(Game::coins, -40);
    EXPECT_EQ(Game::exp, 1234);
    EXPECT_EQ(Game::level, 7);
    EXPECT_EQ(Game::skillsPoints, 3);
    EXPECT_EQ(Game::itemsCount.at("manaFlask"), 4);
    EXPECT_EQ(Game::itemsCount.at("bigShieldFlask"), -2);
    EXPECT_EQ(Game::itemsCount.at("healthFlask"), 0);
}

// A slot's key is "EStuff" plus the slot type, and the stored name must match a piece of that
// slot's own group exactly. The item slots share the flask group, so item2 takes "manaFlask" while
// item3 refuses "Axe", which is a weapon.
TEST_F(GameLoad, WornNamesAreLookedUpInTheSlotGroup) {
    struct Case {
        const char* slot;
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {
        {"weapon", "Axe", "Axe"},
        {"weapon", "empty", "empty"},
        {"weapon", "", "empty"},
        {"weapon", "Sword", "empty"},    // a name the catalogue does not have
        {"weapon", "IronHat", "empty"},  // a piece of another group
        {"head", "ironhat", "empty"},    // case matters
        {"item2", "manaFlask", "manaFlask"},
        {"item4", "bigHealthFlask", "bigHealthFlask"},
        {"item3", "Axe", "empty"},
    };
    // The store is not reset between cases, so keys of earlier slots stay and are loaded again
    // each time. That is why item2 still holds its flask after the loop, with the mana of the
    // catalogue piece and not just its name.
    for (const auto& c : cases) {
        store.setString(std::string("EStuff") + c.slot, c.stored);
        Game::loadStats();
        EXPECT_EQ(Game::stuffs.at(c.slot).name, c.loaded) << c.slot << " holding \"" << c.stored << "\"";
    }
    EXPECT_EQ(Game::stuffs.at("item2").mana, 50);
    EXPECT_EQ(Game::stuffs.size(), 10u);
}

// An entry of the wrong type behaves like a missing one: loading neither throws nor turns the
// number into a name.
TEST_F(GameLoad, AnIntegerUnderAWornKeyLoadsTheEmptyPiece) {
    store.setInt("EStuffweapon", 3);
    Game::loadStats();
    EXPECT_EQ(Game::stuffs.at("weapon").name, "empty");
}

TEST_F(GameLoad, LoadingAgainReplacesWhatTheMapsHold) {
    store.setString("EStuffring", "RingMax2");
    store.setInt("ItemsCounthealthFlask", 2);
    Game::loadStats();
    // The second load runs over maps that are already filled; the sizes must stay at 10 and 6.
    Game::loadStats();
    EXPECT_EQ(Game::stuffs.size(), 10u);
    EXPECT_EQ(Game::itemsCount.size(), 6u);
    EXPECT_EQ(Game::stuffs.at("ring").name, "RingMax2");
    EXPECT_EQ(Game::itemsCount.at("healthFlask"), 2);

    // What changed in the store replaces the previous values, including a slot that is now empty.
    store.remove("EStuffring");
    store.setInt("ItemsCounthealthFlask", 1);
    // "Coins" has no stored value, so loading puts the default 0 over the 999 in memory. Unsaved
    // changes do not survive a load.
    Game::coins = 999;
    Game::loadStats();
    EXPECT_EQ(Game::stuffs.at("ring").name, "empty");
    EXPECT_EQ(Game::itemsCount.at("healthFlask"), 1);
    EXPECT_EQ(Game::coins, 0);
}

// The changed level stays in memory only. addExp writes "Level" itself when a level is gained, so
// saving leaves that key alone.
TEST_F(GameLoad, SaveStatsWritesCoinsAndExperienceOnly) {
    Game::loadStats();
    Game::coins = 250;
    Game::exp = 77;
    Game::level = 4;
    Game::saveStats();
    EXPECT_EQ(store.getInt("Coins", -1), 250);
    EXPECT_EQ(store.getInt("Exp", -1), 77);
    EXPECT_FALSE(store.has("Level"));
    EXPECT_EQ(store.entries().size(), 2u);
}

// The star key carries the level number in its middle, as in "Level3Stars", so each level has its
// own entry.
TEST_F(GameLoad, LevelMapValuesGoStraightToTheStore) {
    Game::setSelectedLevel(5);
    Game::setLevelMax(17);  // beyond the 16 levels: stored unchanged
    Game::setLevelStars(3, 2);
    Game::setLevelStars(12, 3);
    EXPECT_EQ(store.getInt("LevelSelected", 0), 5);
    EXPECT_EQ(store.getInt("LevelMax", 0), 17);
    EXPECT_EQ(store.getInt("Level3Stars", 0), 2);
    EXPECT_EQ(store.getInt("Level12Stars", 0), 3);
    EXPECT_FALSE(store.has("Level"));  // the character level is a different key

    // Reads see later writes at once, including a lower star count.
    store.setInt("LevelSelected", 9);
    // The last write wins: 1 replaces the stored 2, so a caller that wants to keep the best result
    // has to compare first.
    Game::setLevelStars(3, 1);
    EXPECT_EQ(Game::getSelectedLevel(), 9);
    EXPECT_EQ(Game::getLevelMax(), 17);
    EXPECT_EQ(Game::getLevelStars(3), 1);
    EXPECT_EQ(Game::getLevelStars(12), 3);
    EXPECT_EQ(Game::getLevelStars(4), 0);
}
